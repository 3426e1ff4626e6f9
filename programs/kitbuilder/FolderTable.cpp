/*
 * Loads the optional bunker table of a kit folder and checks it against the folder's models.
 * Problems go to stderr and clear `ok`; a folder without a table stays `ok` with `present` false.
 */
#include "FolderTable.h"

#include "kits/BunkerTable.h"

#include <fstream>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

FolderTable readFolderTable(const fs::path& folder, const std::vector<std::string>& models) {
    FolderTable folderTable;
    const fs::path file = folder / bunkerTableName;
    std::error_code error;
    // The error overload makes a failed lookup count as no table instead of throwing.
    if (!fs::is_regular_file(file, error))
        return folderTable;
    folderTable.present = true;
    // The reader refuses a table past its limit: reading further tells nothing.
    std::ifstream in(file, std::ios::binary);
    // One byte beyond the limit is enough for the reader to see that the table is too large.
    folderTable.bytes.resize(largestBunkerTable + 1);
    in.read(folderTable.bytes.data(), static_cast<std::streamsize>(folderTable.bytes.size()));
    folderTable.bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Reaching the end early sets the stream's fail bit as a matter of course, so only bad() marks
    // a real error.
    if (in.bad()) {
        std::cerr << "tarvex-kit: cannot read " << file.string() << "\n";
        folderTable.ok = false;
        return folderTable;
    }
    const BunkerTable table = readBunkerTable(folderTable.bytes);
    if (!table.read()) {
        std::cerr << "tarvex-kit: " << table.error << "\n";
        folderTable.ok = false;
        return folderTable;
    }
    std::set<std::string> stems;
    for (const std::string& model : models)
        stems.insert(modelStem(model));
    for (const BunkerRow& row : table.rows) {
        if (!stems.count(row.model)) {
            std::cerr << "tarvex-kit: " << bunkerTableName << " line " << row.line
                      << ": no model of the folder is named " << row.model << "\n";
            folderTable.ok = false;
            return folderTable;
        }
    }
    return folderTable;
}
