// The "info.txt" grammar, both passes, on any bytes.
#include "kits/KitInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KitHeader header;
    readKitHeader(text, header);
    std::size_t fields = 0;
    readKitRecords(text, [&](KitRecord& record) {
        fields += record.name.size() + record.imageName.size() + record.modelName.size() +
                  record.materialName.size();
    });
    return fields > text.size() ? -1 : 0; // a record never holds more than the text
}
