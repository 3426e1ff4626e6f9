// A kit's bunker table on any bytes; what it reads is written and read again alike.
#include "kits/BunkerTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BunkerTable table = readBunkerTable(std::string(reinterpret_cast<const char*>(data), size));
    if (!table.read() || table.rows.empty())
        return 0;
    // Written again, a table that read always reads (a row whose model starts
    // with '#' reads as a comment, so rows may be fewer, never more).
    const BunkerTable again = readBunkerTable(writeBunkerTable(table.rows));
    if (!again.read() || again.rows.size() > table.rows.size())
        __builtin_trap();
    return 0;
}
