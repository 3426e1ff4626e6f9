/*
 * Turns a ModelData into a string of bytes and back. Both directions run the same transfer
 * function, with a Writer that appends or a Reader that consumes, so the order of fields is
 * written down once. Numbers and arrays are copied as they lie in memory, so both sides must agree
 * on type sizes, layout and byte order.
 */
#include "ModelData.h"

#include <cstring>
#include <type_traits>

namespace {

// Writes the values handed to it; every step succeeds.
class Writer {
public:
    template <typename T> bool plain(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return true;
    }
    bool text(const std::string& value) {
        // The length goes first, so the text may hold any byte, zeros included. With an 8-byte
        // size_t, "ab" takes 8 + 2 = 10 bytes.
        plain(value.size());
        bytes += value;
        return true;
    }
    bool path(const std::filesystem::path& value) { return text(value.string()); }
    template <typename T> bool array(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        plain(values.size());
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        return true;
    }
    template <typename T, typename Each> bool list(const std::vector<T>& values, Each each) {
        plain(values.size());
        for (const T& value : values)
            each(value);
        return true;
    }
    std::string bytes;
};

// Reads into the values handed to it; false once the bytes run out.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}
    template <typename T> bool plain(T& value) {
        // at never passes the end, so this subtraction cannot wrap around.
        if (bytes.size() - at < sizeof value)
            return false;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return true;
    }
    bool text(std::string& value) {
        std::size_t size = 0;
        if (!plain(size) || bytes.size() - at < size)
            return false;
        value.assign(bytes, at, size);
        at += size;
        return true;
    }
    bool path(std::filesystem::path& value) {
        std::string text;
        if (!this->text(text))
            return false;
        value = text;
        return true;
    }
    template <typename T> bool array(std::vector<T>& values) {
        std::size_t count = 0;
        // Dividing avoids the overflow that count * sizeof(T) could have with a damaged count.
        // With 40 bytes left and 12-byte elements 3 fit, so a count of 4 is refused before
        // anything is allocated.
        if (!plain(count) || (bytes.size() - at) / sizeof(T) < count)
            return false;
        values.resize(count);
        std::memcpy(values.data(), bytes.data() + at, count * sizeof(T));
        at += count * sizeof(T);
        return true;
    }
    template <typename T, typename Each> bool list(std::vector<T>& values, Each each) {
        std::size_t count = 0;
        if (!plain(count))
            return false;
        // Elements vary in size, so the count cannot be checked beforehand. The list grows one
        // element at a time and stops at the first that does not read.
        for (; count > 0; --count)
            if (!each(values.emplace_back()))
                return false;
        return true;
    }
    bool atEnd() const { return at == bytes.size(); }

private:
    // A reference: the string must outlive the reader.
    const std::string& bytes;
    std::size_t at = 0;
};

// One walk over a model for both directions: `Model` is const when writing.
template <typename Stream, typename Model> bool transfer(Stream& io, Model& model) {
    // The order of these calls is the format, and && keeps it from left to right. A field not
    // named here is not carried over.
    return io.text(model.problem) && io.plain(model.triangles) &&
           io.list(model.materials,
                   [&](auto& material) {
                       return io.text(material.name) && io.plain(material.diffuse) &&
                              io.text(material.texture) && io.plain(material.vertexColours);
                   }) &&
           io.list(model.sections,
                   [&](auto& section) {
                       return io.array(section.vertices) && io.array(section.indices) &&
                              io.plain(section.textured) && io.plain(section.coloured);
                   }) &&
           io.list(model.textures, [&](auto& texture) {
               return io.text(texture.entry) && io.path(texture.file) && io.text(texture.bytes);
           });
}

} // namespace

std::string serialise(const ModelData& model) {
    Writer out;
    transfer(out, model);
    return out.bytes;
}

// Bytes left over count as failure too. Pass an empty model: lists are appended to, and after a
// failure it may be partly filled.
bool deserialise(const std::string& bytes, ModelData& model) {
    Reader in(bytes);
    return transfer(in, model) && in.atEnd();
}
