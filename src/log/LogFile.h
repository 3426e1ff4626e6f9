#pragma once

#include <string>
#include <vector>

// The program's plain-text log. The file is opened, appended to and closed for
// every entry, so each entry is on disk as soon as the call returns.
class LogFile {
public:
    // `directory` is referenced, not copied: the log follows the folder written to,
    // found later at start-up. Null or empty: `fileName` as it is.
    LogFile(std::string fileName, bool writeEnabled, bool stampsEnabled, std::string creatorName,
            bool bannerNow, bool truncate, const std::string* directory);
    virtual ~LogFile() = default;

    void writeHeader(bool truncate);
    bool writeEntry(const std::string& text, bool stamped);
    // The same entries as one writeEntry call each, with the file opened once.
    bool writeEntries(const std::vector<std::string>& texts, bool stamped);
    // An error, logged; the log shows nothing (what is told is ui's to tell).
    bool reportError(const std::string& text);
    bool truncateFile();

    std::string fileName;
    bool writeEnabled;
    bool stampsEnabled;
    std::string creatorName;
    const std::string* directory;

private:
    // Where the entries go: in the directory when it is known.
    std::string filePath() const;
    std::string stampFor(bool stamped) const;
    bool appendLines(const std::string& lines);
};

// The current time (UTC) in the C library's asctime form, line feed included.
std::string asctimeUtcNow();
