/*
 * Packs a ModelData into one byte string and unpacks it again. Fields go out in a fixed order
 * without tags, and strings and lists are led by their length, so the writing and the reading
 * function must name the same fields in the same order. Numbers are copied as they lie in memory,
 * so both ends need the same type sizes, layout and byte order. The reading side checks what
 * remains before each copy and answers false when the bytes run short.
 */
#include "ModelData.h"

#include <cstring>
#include <type_traits>

namespace {

class Writer {
public:
    template <typename T> void plain(const T& value) {
        // A type that manages memory, such as std::string, does not compile here and has to go
        // through text().
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void text(const std::string& value) {
        plain(value.size());
        bytes += value;
    }
    template <typename T> void array(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        plain(values.size());
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}
    template <typename T> bool plain(T& value) {
        // The position never passes the end, so this subtraction cannot wrap below zero.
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
    template <typename T> bool array(std::vector<T>& values) {
        std::size_t count = 0;
        // Dividing what is left avoids the overflow that count * sizeof(T) could meet: with 100
        // bytes left and 32-byte elements, a count of 4 is refused because 100 / 32 is 3.
        if (!plain(count) || (bytes.size() - at) / sizeof(T) < count)
            return false;
        values.resize(count);
        std::memcpy(values.data(), bytes.data() + at, count * sizeof(T));
        at += count * sizeof(T);
        return true;
    }
    bool atEnd() const { return at == bytes.size(); }

private:
    // Not a copy: the string must outlive the reader.
    const std::string& bytes;
    std::size_t at = 0;
};

} // namespace

std::string serialise(const ModelData& model) {
    Writer out;
    out.text(model.problem);
    out.plain(model.triangles);
    out.plain(model.materials.size());
    for (const ModelMaterial& material : model.materials) {
        out.text(material.name);
        out.plain(material.diffuse);
        out.text(material.texture);
        out.plain(material.vertexColours);
    }
    out.plain(model.sections.size());
    for (const ModelSection& section : model.sections) {
        out.array(section.vertices);
        out.array(section.indices);
        out.plain(section.textured);
        out.plain(section.coloured);
    }
    out.plain(model.textures.size());
    for (const ModelTexture& texture : model.textures) {
        out.text(texture.entry);
        out.text(texture.file.string());
        out.text(texture.bytes);
    }
    return out.bytes;
}

// Items are appended, so the model should come in with empty lists. On false it may keep the
// fields read before the failure.
bool deserialise(const std::string& bytes, ModelData& model) {
    Reader in(bytes);
    std::size_t count = 0;
    if (!in.text(model.problem) || !in.plain(model.triangles) || !in.plain(count))
        return false;
    for (; count > 0; --count) {
        ModelMaterial material;
        if (!in.text(material.name) || !in.plain(material.diffuse) || !in.text(material.texture) ||
            !in.plain(material.vertexColours))
            return false;
        model.materials.push_back(std::move(material));
    }
    if (!in.plain(count))
        return false;
    for (; count > 0; --count) {
        ModelSection section;
        if (!in.array(section.vertices) || !in.array(section.indices) ||
            !in.plain(section.textured) || !in.plain(section.coloured))
            return false;
        model.sections.push_back(std::move(section));
    }
    if (!in.plain(count))
        return false;
    for (; count > 0; --count) {
        ModelTexture texture;
        std::string file;
        if (!in.text(texture.entry) || !in.text(file) || !in.text(texture.bytes))
            return false;
        texture.file = file;
        model.textures.push_back(std::move(texture));
    }
    // Bytes left over mean the data was not written in this layout, so they count as a failure
    // too.
    return in.atEnd();
}
