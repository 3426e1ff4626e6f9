#pragma once

#include <functional>
#include <string>
#include <vector>

// The grammar of a kit's "info.txt", read byte by byte in two passes.

struct KitHeader {
    std::string version;
    std::string text2;
    std::string text3;
    std::string text4;
};

// Pass 1: the values after the 1st, 3rd, 5th and 7th colon. False as soon as
// the version read so far is not "1".
bool readKitHeader(const std::string& text, KitHeader& header);

struct KitRecord {
    std::string name;
    // The name as written: what follows its '<', or the start of its line when it
    // has none, without blanks at either end. `name` keeps the text between records.
    std::string label;
    std::string imageName;
    std::string modelName;
    std::string materialName;
};

enum class KitInfoError { None, NotNameMode, IncorrectFormat };

// Pass 2: hands every completed "<name,image,model,material>" record to
// `finish` (which may take its strings), in order; stops at the first error.
KitInfoError readKitRecords(const std::string& text, const std::function<void(KitRecord&)>& finish);

// The message a load shows for a pass-2 error.
const char* kitInfoMessage(KitInfoError error);

// True when the text can stand as a header value or a record's field: both passes
// read ':', ',', '<' and '>' as the ends of values, and a line break would end the header.
bool fitsKitInfo(const std::string& value);

// An info.txt that both passes read back as this header (its version always "1") and
// these records, each written by its label.
std::string writeKitInfo(const KitHeader& header, const std::vector<KitRecord>& records);
