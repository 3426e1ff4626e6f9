#pragma once

#include <OgreDataStream.h>

#include <string>
#include <vector>

// File helpers of the kit loader. Failures add their message to `messages`
// and give an empty result.

// The whole stream; "No File Length" for an empty or missing entry.
std::vector<char> readStreamToBuffer(const Ogre::DataStreamPtr& stream,
                                     std::vector<std::string>& messages);

// Writes the bytes to a new or emptied file; an empty path writes nothing.
void writeBufferToFile(const std::string& path, const std::vector<char>& bytes);

// Where an archive entry is extracted: "tmp/" and the name under the folder
// written to, or empty for a name that would reach outside that folder.
std::string extractedPath(const std::string& writable, const std::string& entryName);
