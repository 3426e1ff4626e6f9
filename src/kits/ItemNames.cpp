/*
 * Turns a kit item's bunker facts into the text and order the palette shows. Names start from the
 * family in the facts and fall back to the item's label, and the caption puts the code before that
 * name. Sizes are held in meters and converted only when printed. Nothing here changes the kit,
 * and an item index must be in range, since it is not checked.
 */
#include "kits/ItemNames.h"

#include "model/FieldDimensions.h"
#include "model/Units.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Goes through QString so that a first letter outside ASCII is raised too; the other letters stay
// as written.
std::string capitalised(const std::string& family) {
    QString text = QString::fromStdString(family);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text.toStdString();
}

const char* sourceName(SizeSource source) {
    switch (source) {
    case SizeSource::Measured:
        return "measured";
    case SizeSource::Listed:
        return "listed";
    case SizeSource::Estimate:
        return "estimated";
    case SizeSource::Unknown:
        break;
    }
    return "of unknown source";
}

} // namespace

std::string shownName(const FieldKit& kit, std::size_t index) {
    return shownName(kit.items, index);
}

std::string shownName(const std::vector<KitItem>& items, std::size_t index) {
    const KitItem& item = items[index];
    if (item.facts.family.empty())
        return item.label;
    // The count includes the item itself, so only a count above 1 means that another item shares
    // the family.
    const auto sameFamily = std::count_if(items.begin(), items.end(), [&](const KitItem& other) {
        return other.facts.family == item.facts.family;
    });
    const std::string family = capitalised(item.facts.family);
    return sameFamily > 1 ? family + " (" + item.label + ")" : family;
}

std::string caption(const FieldKit& kit, std::size_t index) {
    const std::string& code = kit.items[index].facts.code;
    return code.empty() ? shownName(kit, index) : code + " \u00B7 " + shownName(kit, index);
}

std::vector<std::size_t> familyOrder(const FieldKit& kit) {
    std::map<std::string, std::size_t> firstOfFamily;
    std::vector<std::size_t> order(kit.items.size()), place(kit.items.size());
    for (std::size_t i = 0; i < kit.items.size(); ++i) {
        const std::string& family = kit.items[i].facts.family;
        // emplace keeps an entry that is already there, so later members get the index of their
        // family's first item. Families A, none, B, A give places 0, 1, 2, 0 and the order 0, 3,
        // 1, 2.
        place[i] = family.empty() ? i : firstOfFamily.emplace(family, i).first->second;
        order[i] = i;
    }
    // Members of a family have equal places; a stable sort keeps them in kit order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return place[a] < place[b]; });
    return order;
}

std::string trueSizeText(const BunkerFacts& facts, const FieldDimensions& dimensions) {
    if (facts.longSide <= 0 || facts.shortSide <= 0)
        return {};
    const FieldUnit* unit = fieldUnitOf(dimensions.unitScale);
    // A scale that matches no known unit is shown in meters.
    const FieldUnit& shown = unit ? *unit : meters();
    auto inUnit = [&](double value) { return convertLength(value, meters(), shown); };
    char text[160];
    std::snprintf(text, sizeof text, "%.1f \u00D7 %.1f %s", inUnit(facts.longSide),
                  inUnit(facts.shortSide), shown.abbreviation);
    std::string size = text;
    if (facts.height > 0) {
        std::snprintf(text, sizeof text, ", %.1f %s high", inUnit(facts.height),
                      shown.abbreviation);
        size += text;
    }
    size += std::string(" (footprint ") + sourceName(facts.footprintSource);
    if (facts.height > 0)
        size += std::string(", height ") + sourceName(facts.heightSource);
    return size + ")";
}
