/*
 * Reads and writes info.txt, whose header values lie between colons and whose records are split by
 * commas and angle brackets. Both passes scan the whole text from its start, each with its own
 * separators, so a separator inside a value shifts what follows it. That is why the writer and the
 * check on values must stay in step with both readers.
 */
#include "kits/KitInfo.h"

// Characters are appended to the header's strings, so it must come in empty. In
// "Version:1:Name:Foo:" the "1" follows colon 1 and "Foo" follows colon 3.
bool readKitHeader(const std::string& text, KitHeader& header) {
    int colons = 0;
    for (char c : text) {
        if (c == ':') {
            ++colons;
            continue;
        }
        switch (colons) {
        case 1:
            header.version += c;
            // Tested after each character, so "12" is refused at the "2".
            if (header.version != "1")
                return false;
            break;
        case 3:
            header.text2 += c;
            break;
        case 5:
            header.text3 += c;
            break;
        case 7:
            header.text4 += c;
            break;
        default:
            break;
        }
    }
    return true;
}

namespace {

std::string withoutBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

KitInfoError readKitRecords(const std::string& text,
                            const std::function<void(KitRecord&)>& finish) {
    KitRecord record;
    std::string* const fields[] = {&record.name, &record.imageName, &record.modelName,
                                   &record.materialName};
    int commas = 0;
    std::string* filling = fields[0];
    for (char c : text) {
        switch (c) {
        case ',':
            // A fourth comma leaves the material name filling, but the count then makes the
            // closing '>' an error.
            if (commas < 3)
                filling = fields[commas + 1];
            ++commas;
            break;
        case '<':
            // Past the first comma, a '<' means the record before it was never closed.
            if (filling != fields[0])
                return KitInfoError::NotNameMode;
            record.label.clear();
            break;
        case '>':
            if (commas != 3)
                return KitInfoError::IncorrectFormat;
            commas = 0;
            filling = fields[0];
            record.label = withoutBlanks(record.label);
            finish(record);
            record = KitRecord{};
            break;
        default:
            *filling += c;
            if (filling != fields[0])
                break;
            // A line break restarts the label, which keeps the header line out of the first
            // record's label; the name still collects it.
            if (c == '\r' || c == '\n')
                record.label.clear();
            else
                record.label += c;
            break;
        }
    }
    // A record left open at the end is dropped.
    return KitInfoError::None;
}

const char* kitInfoMessage(KitInfoError error) {
    switch (error) {
    case KitInfoError::NotNameMode:
        return "Last Mode Was Not SM_NAME, Config File Is Corrupt";
    case KitInfoError::IncorrectFormat:
        return "Failed Because Of Incorrect Format";
    case KitInfoError::None:
        break;
    }
    return "";
}

bool fitsKitInfo(const std::string& value) {
    return value.find_first_of(":,<>\r\n") == std::string::npos;
}

// Values are written unescaped, so each must pass fitsKitInfo first. The colon after the notes
// ends them; without it the first pass would read the records as part of the notes.
std::string writeKitInfo(const KitHeader& header, const std::vector<KitRecord>& records) {
    std::string text = "Version:1:Name:" + header.text2 + ":Author:" + header.text3 +
                       ":Notes:" + header.text4 + ":\r\n";
    for (const KitRecord& record : records)
        text += "<" + record.label + "," + record.imageName + "," + record.modelName + "," +
                record.materialName + ">\r\n";
    return text;
}
