#include "FolderTable.h"

#include "kits/BunkerTable.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

FolderTable readFolderTable(const fs::path& folder, const std::vector<std::string>& models) {
    FolderTable folderTable;
    const fs::path file = folder / bunkerTableName;
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return folderTable;
    folderTable.present = true;
    // The reader refuses a table past its limit: reading further tells nothing.
    std::ifstream in(file, std::ios::binary);
    folderTable.bytes.resize(largestBunkerTable + 1);
    in.read(folderTable.bytes.data(), static_cast<std::streamsize>(folderTable.bytes.size()));
    folderTable.bytes.resize(static_cast<std::size_t>(in.gcount()));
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
    for (const BunkerRow& row : table.rows) {
        const bool named = std::any_of(models.begin(), models.end(), [&](const std::string& model) {
            return fs::path(model).stem().string() == row.model;
        });
        if (!named) {
            std::cerr << "tarvex-kit: " << bunkerTableName << " line " << row.line
                      << ": no model of the folder is named " << row.model << "\n";
            folderTable.ok = false;
            return folderTable;
        }
    }
    return folderTable;
}
