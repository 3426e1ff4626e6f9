/*
 * Collects the codes from the bunker tables of a resource group, opening every table found under
 * the shared table name. A set drops the repeats between kits.
 */
#include "KitCodes.h"

#include "kits/BunkerTable.h"

#include <OgreResourceGroupManager.h>

#include <algorithm>
#include <set>

std::vector<std::string> kitCodes(const std::string& group) {
    std::set<std::string> codes;
    const Ogre::DataStreamList tables =
        Ogre::ResourceGroupManager::getSingleton().openResources(bunkerTableName, group);
    for (const Ogre::DataStreamPtr& stream : tables) {
        // Takes no more than one byte over the limit, then keeps only what was read.
        std::string text(std::min(stream->size(), largestBunkerTable + 1), '\0');
        text.resize(stream->read(text.data(), text.size()));
        for (const BunkerRow& row : readBunkerTable(text).rows)
            if (!row.facts.code.empty())
                codes.insert(row.facts.code);
    }
    return {codes.begin(), codes.end()};
}
