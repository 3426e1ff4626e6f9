/*
 * Decodes a layout file's bytes and places its bunkers, in file order, into a new `Layout`.
 */
#include "exchange/FieldLayout.h"

ExchangeRead readFieldLayout(const std::string& bytes) {
    ExchangeRead read;
    const FieldRead field = decodeField(bytes, FieldDimensions{});
    if (field.status != FieldReadStatus::Ok) {
        read.error = fieldReadMessage(field.status);
        return read;
    }
    Layout layout;
    layout.dimensions = field.dimensions;
    // The layout is built in a local and moved into `read` after the last record, so a refusal at
    // any bunker returns an error with no partial layout.
    for (std::size_t i = 0; i < field.records.size(); ++i) {
        if (!field.records[i].complete) {
            read.error = "the file ends inside bunker " + std::to_string(i + 1) + " of " +
                         std::to_string(field.records.size());
            return read;
        }
        const Bunker& bunker = field.records[i].bunker;
        layout.place(bunker.mesh, poseOf(bunker));
    }
    read.layout = std::move(layout);
    return read;
}
