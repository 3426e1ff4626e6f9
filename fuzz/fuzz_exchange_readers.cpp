// The CSV and JSON layout readers and the kinds mapping on any bytes: each either
// refuses with its reason or gives a layout of finite points within reach that,
// written again, reads back to as many bunkers.
#include "exchange/CsvLayout.h"
#include "exchange/FieldSize.h"
#include "exchange/JsonLayout.h"
#include "exchange/KindsMap.h"
#include "model/FieldSpace.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Feeds the same bytes to each reader in turn and aborts when a rule is broken, which the fuzzer
// records as a crash. A layout passes checkRead before it is written and read again, so the round
// trip starts from points within reach.
void checkRead(const ExchangeRead& read) {
    if (!read.layout) {
        if (read.error.empty())
            std::abort();
        return;
    }
    for (const Bunker& bunker : read.layout->bunkers())
        if (!withinReach(bunker.position.x, bunker.position.y, bunker.position.z))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The size is passed because the bytes have no closing zero and may hold zeros inside.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ModelCatalogue catalogue;
    catalogue.add({"Snake.mesh", "Snake beam", "SB", "Snake"});

    const ExchangeRead csv = readCsvLayout(text, catalogue, std::nullopt);
    checkRead(csv);
    if (csv.layout) {
        const ExchangeWritten written = writeCsvLayout(*csv.layout, catalogue);
        const ExchangeRead again = readCsvLayout(written.text, catalogue, std::nullopt);
        // Only the number of bunkers is compared, so a value that changes in the writing passes.
        if (!again.layout || again.layout->bunkers().size() != csv.layout->bunkers().size())
            std::abort();
    }

    KindModels kinds;
    // Kinds 0 to 3 get 0, 15, 30 and 45; the same mapping serves both JSON reads and the write
    // between them.
    for (Kind kind = 0; kind < 4; ++kind)
        kinds.set(kind, {missingModelOf(kind), 15.0 * kind});
    const ExchangeRead json = readJsonLayout(text, kinds, defaultExchangeField());
    checkRead(json);
    if (json.layout) {
        const ExchangeRead again = readJsonLayout(writeJsonLayout(*json.layout, kinds).text, kinds,
                                                  defaultExchangeField());
        if (!again.layout || again.layout->bunkers().size() != json.layout->bunkers().size())
            std::abort();
    }
    // The result is dropped: only a crash or a sanitizer report can fail this call.
    kindsInJsonList(text);

    const KindsMapRead map = readKindsMap(text);
    // An error must come without rows; no rows and no error passes.
    if (!map.error.empty() && !map.rows.empty())
        std::abort();
    return 0;
}
