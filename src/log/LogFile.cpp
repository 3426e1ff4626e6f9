/*
 * Appends text entries to a log file, each ended by CR LF and, when stamps are on, led by the UTC
 * time. Entries go through writeEntry or writeEntries to appendLines, which opens and closes the
 * file on each call, so no handle is held in between. With writing disabled, both return true and
 * append nothing.
 */
#include "log/LogFile.h"

#include <cstdio>
#include <ctime>

namespace {
const std::string hashRule(58, '#');
const std::string dashRule(58, '-');
} // namespace

// asctime_r ends its text with a newline, so a stamped entry's own text starts on the line below
// the time.
std::string asctimeUtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    asctime_r(&utc, text);
    return text;
}

// The directory is kept as a pointer, not copied: the string must outlive the log, and changing it
// redirects later writes.
LogFile::LogFile(std::string fileName, bool writeEnabled, bool stampsEnabled,
                 std::string creatorName, bool bannerNow, bool truncate,
                 const std::string* directory)
    : fileName(std::move(fileName)), writeEnabled(writeEnabled), stampsEnabled(false),
      creatorName(std::move(creatorName)), directory(directory) {
    if (bannerNow)
        writeHeader(truncate);
    this->stampsEnabled = stampsEnabled;
}

std::string LogFile::filePath() const {
    return directory && !directory->empty() ? *directory + "/" + fileName : fileName;
}

void LogFile::writeHeader(bool truncate) {
    const bool savedStamps = stampsEnabled;
    stampsEnabled = false;
    const std::string creatorLine = "LOG FILE CREATED BY: " + creatorName;
    const std::string begun = asctimeUtcNow();
    if (truncate)
        truncateFile();
    for (const std::string* entry :
         {&hashRule, &dashRule, &creatorLine, &dashRule, &begun, &dashRule, &hashRule})
        writeEntry(*entry, true);
    // A space, because an empty entry without a stamp would be logged as a null value.
    writeEntry(" ", true);
    writeEntry(" ", true);
    stampsEnabled = savedStamps;
}

std::string LogFile::stampFor(bool stamped) const {
    return (stamped && stampsEnabled) ? asctimeUtcNow() + " : " : std::string();
}

bool LogFile::appendLines(const std::string& lines) {
    std::FILE* file = std::fopen(filePath().c_str(), "ab");
    if (!file) {
        // Never back to the file that just failed: that could go on for ever.
        std::fprintf(stderr, "Logging Error: Failed To Open File\n");
        return false;
    }
    const bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    // The close comes first so that it also happens after a short write; its failure counts
    // because buffered data may be lost there.
    return (std::fclose(file) == 0) && written;
}

bool LogFile::writeEntries(const std::vector<std::string>& texts, bool stamped) {
    if (!writeEnabled)
        return true;
    // One call, one time stamp for all its entries.
    const std::string stamp = stampFor(stamped);
    std::size_t size = 0;
    for (const std::string& text : texts)
        size += stamp.size() + text.size() + 2;
    // Sized once: a save of 65,535 bunkers logs as many lines.
    std::string lines;
    lines.reserve(size);
    for (const std::string& text : texts) {
        if (stamp.empty() && text.empty())
            return writeEntry(text, stamped); // the null-value note, as one entry would write it
        lines.append(stamp).append(text).append("\r\n", 2);
    }
    return appendLines(lines);
}

bool LogFile::writeEntry(const std::string& text, bool stamped) {
    const std::string line = stampFor(stamped) + text;
    if (!writeEnabled)
        return true;
    // Only an empty text without a stamp gets here. The note itself is not empty, so the recursion
    // ends after one level.
    if (line.empty()) {
        writeEntry("Logging Error: Null Value", true);
        return false;
    }
    return appendLines(line + "\r\n");
}

// The result tells whether there was text to report, not whether it reached the file.
bool LogFile::reportError(const std::string& text) {
    if (text.empty()) {
        writeEntry("Failed To Log Error", true);
        return false;
    }
    if (writeEnabled)
        writeEntry(text, true);
    return true;
}

bool LogFile::truncateFile() {
    std::FILE* file = std::fopen(filePath().c_str(), "wb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}
