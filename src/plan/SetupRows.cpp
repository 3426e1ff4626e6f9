/*
 * Builds the setup table: a measured row for each bunker, the number needed of each code, and what
 * an inventory holds against that. The sideline names come first because the rows quote them, and
 * the counts come last because they are tallied from the finished rows. Codes are compared without
 * regard to case when an inventory is matched, since people type it.
 */
#include "plan/SetupRows.h"

#include "kits/BunkerTable.h"
#include "model/FieldCoordinates.h"
#include "plan/BunkerNumbers.h"
#include "plan/GridOffsets.h"
#include "plan/Lowercase.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Leaves `number` at 0 for setupTableOf to fill in. A null footprint, from a model no kit has,
// gives an empty code, which makes countsOf count the bunker by its model.
SetupRow rowOf(const Layout& layout, std::size_t index, const SidelineNames& sidelines,
               const Footprint* footprint) {
    const Bunker& bunker = layout.bunkers()[index];
    const FieldDimensions& d = layout.dimensions;
    const FieldPoint at = fieldPointOf(bunker.position, d);
    SetupRow row;
    row.bunker = index;
    row.code = footprint ? footprint->code : std::string();
    row.model = modelStem(bunker.mesh);
    row.label = bunker.label;
    row.fromFifty = std::abs(at.along);
    // Half the width less the distance from the centre line: on a field 120 wide, a bunker at -45
    // across is 60 - 45 = 15 from its sideline. Beyond the sideline the result is negative.
    row.fromSideline = d.fieldWidth / 2.0 - std::abs(at.across);
    row.sideline = at.across >= 0 ? sidelines.plusZ : sidelines.minusZ;
    row.gridOffset = gridOffsetText(at, d);
    row.heading = headingOf(bunker.orientation);
    return row;
}

// The count an inventory's code adds to: its code as written, else the same
// code in another case ("sb" is SB); none for a code the layout lacks.
CodeCount* countHeld(std::map<std::string, CodeCount>& counts, const std::string& code) {
    // The exact spelling goes first, so that if kits have both "SB" and "Sb", each gets its own
    // stock. The pointer returned leads into the map and is valid as long as the entry stays
    // there.
    const auto exact = counts.find(code);
    if (exact != counts.end())
        return &exact->second;
    for (auto& [key, count] : counts)
        if (lowercased(key) == lowercased(code))
            return &count;
    return nullptr;
}

std::vector<CodeCount> countsOf(const std::vector<SetupRow>& rows,
                                const std::optional<std::vector<InventoryRow>>& inventory) {
    // The map's key order is what sorts the result by code.
    std::map<std::string, CodeCount> counts;
    for (const SetupRow& row : rows) {
        const bool byModel = row.code.empty();
        CodeCount& count = counts[byModel ? row.model : row.code];
        count.code = byModel ? row.model : row.code;
        count.byModel = byModel;
        ++count.need;
    }
    if (inventory)
        for (const InventoryRow& held : *inventory) {
            // Rows that repeat a code add up: 4 and then 3 give 7. `have` stays unset until a
            // first row matches, which the loop below uses to tell an unlisted code from a listed
            // one. Rows for codes the layout lacks are passed over here; unknownCodes reports
            // them.
            if (CodeCount* count = countHeld(counts, held.code))
                count->have = count->have.value_or(0) + held.count;
        }
    std::vector<CodeCount> sorted;
    for (auto& [code, count] : counts) {
        // A code the inventory does not list: the crew has none.
        if (inventory && !count.have)
            count.have = 0;
        sorted.push_back(count);
    }
    return sorted;
}

} // namespace

SetupTable setupTableOf(const Layout& layout, FootprintSource& footprints,
                        const std::optional<std::vector<InventoryRow>>& inventory) {
    SetupTable table;
    const auto codeOf = [&footprints](const std::string& mesh) {
        const Footprint* footprint = footprints.footprint(mesh);
        return footprint ? footprint->code : std::string();
    };
    // Must precede the rows, which copy their sideline's name from here.
    table.sidelines = sidelineNamesOf(layout, codeOf);
    for (const Bunker& bunker : layout.bunkers())
        if (!footprints.footprint(bunker.mesh) &&
            std::find(table.missingModels.begin(), table.missingModels.end(), bunker.mesh) ==
                table.missingModels.end())
            table.missingModels.push_back(bunker.mesh);
    // `numbers` is looked up by a bunker's index in the layout, while numberingOrder gives those
    // indices in the order the rows are to have.
    const std::vector<std::size_t> numbers = bunkerNumbers(layout);
    for (std::size_t index : numberingOrder(layout)) {
        const Footprint* footprint = footprints.footprint(layout.bunkers()[index].mesh);
        table.rows.push_back(rowOf(layout, index, table.sidelines, footprint));
        table.rows.back().number = numbers[index];
    }
    table.counts = countsOf(table.rows, inventory);
    // Tells an empty inventory, where everything is short, from no inventory at all.
    table.withInventory = inventory.has_value();
    return table;
}

std::vector<std::string> unknownCodes(const std::vector<InventoryRow>& inventory,
                                      const SetupTable& table,
                                      const std::vector<std::string>& alsoKnown) {
    // Both sources go into the set in lower case, so a code of the kits that this layout does not
    // use is still known.
    std::set<std::string> known;
    for (const std::string& code : alsoKnown)
        known.insert(lowercased(code));
    for (const CodeCount& count : table.counts)
        known.insert(lowercased(count.code));
    std::vector<std::string> unknown;
    for (const InventoryRow& row : inventory)
        if (!known.count(lowercased(row.code)) &&
            std::find(unknown.begin(), unknown.end(), row.code) == unknown.end())
            unknown.push_back(row.code);
    return unknown;
}
