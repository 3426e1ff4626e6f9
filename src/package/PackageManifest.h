#pragma once

#include <optional>
#include <string>

// package.json: which version of the format, and the names the package was made with.
struct PackageManifest {
    int version = 0;
    std::string layoutName;
    std::string kitName;
};

std::string encodeManifest(const PackageManifest& manifest);
// Nothing, with the reason in `error`, for bytes that are no manifest this program reads.
std::optional<PackageManifest> decodeManifest(const std::string& bytes, std::string& error);
