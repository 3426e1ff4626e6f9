/*
 * Picks material names, diffuse colours and texture names out of a material script without loading
 * it into the engine. wordsOf splits a line into words, and materialsInScript gathers them into
 * statements, keeping a stack of the open blocks to know where a statement stands. What it finds
 * goes to the material begun last.
 */
#include "MaterialScripts.h"

#include <sstream>

namespace {

// A line's words: quoted names are one word, braces words of their own.
std::vector<std::string> wordsOf(const std::string& line) {
    // The line texture "old wood.png" // bark gives two words: texture and old wood.png.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    auto finish = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Tested before everything else, so spaces, braces and // inside quotes stay part of the
        // name.
        if (quoted) {
            if (c == '"')
                quoted = false, finish();
            else
                word += c;
        } else if (c == '"') {
            finish();
            quoted = true;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (c == '{' || c == '}') {
            finish();
            words.emplace_back(1, c);
        } else if (c == ' ' || c == '\t' || c == '\r') {
            finish();
        } else {
            word += c;
        }
    }
    finish();
    return words;
}

// The first word is the keyword, so three channels need four words. "diffuse 0.8 0.2 0.1" gives
// those three and alpha 1; "diffuse vertexcolour" is too short and gives nothing.
std::optional<Ogre::ColourValue> colourOf(const std::vector<std::string>& words) {
    float channels[4] = {1, 1, 1, 1};
    if (words.size() < 4)
        return std::nullopt;
    for (std::size_t i = 1; i < words.size() && i <= 4; ++i) {
        std::istringstream number(words[i]);
        if (!(number >> channels[i - 1]))
            return std::nullopt;
    }
    return Ogre::ColourValue(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace

std::vector<ScriptMaterial> materialsInScript(const std::string& script) {
    std::vector<ScriptMaterial> materials;
    std::vector<std::string> blocks; // the open blocks, outermost first
    std::string header;              // the statement a following brace opens
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> statement;
        // Runs at a brace and at the line's end, whichever closes the statement.
        auto finishStatement = [&] {
            if (statement.empty())
                return;
            const std::string inside = blocks.empty() ? "" : blocks.back();
            if (blocks.empty() && statement[0] == "material" && statement.size() > 1)
                materials.push_back({statement[1], std::nullopt, {}});
            else if (!materials.empty() && inside == "texture_unit" && statement[0] == "texture" &&
                     statement.size() > 1)
                materials.back().textures.push_back(statement[1]);
            else if (!materials.empty() && inside == "pass" && statement[0] == "diffuse" &&
                     !materials.back().diffuse)
                materials.back().diffuse = colourOf(statement);
            // Kept past the line's end, so a brace on the next line still opens the right block.
            // Only the first word counts: "texture_unit bark" opens "texture_unit".
            header = statement[0];
            statement.clear();
        };
        for (const std::string& word : wordsOf(line)) {
            if (word == "{") {
                finishStatement();
                blocks.push_back(header);
                header.clear();
            } else if (word == "}") {
                finishStatement();
                // A closing brace too many is ignored.
                if (!blocks.empty())
                    blocks.pop_back();
            } else {
                statement.push_back(word);
            }
        }
        finishStatement();
    }
    return materials;
}
