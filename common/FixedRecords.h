#pragma once
// Fixed-length record files: record n (from 1) at byte (n - 1) * length,
// numbers as 16-bit little-endian integers, texts as blank-padded
// Windows-1252 of a fixed width.
#include <cstdint>
#include <string>
#include <string_view>

namespace qen {

void PutInt16LE(std::string& record, std::size_t offset, std::int16_t value);
std::int16_t GetInt16LE(std::string_view record, std::size_t offset);

// Writes UTF-8 text as Windows-1252, cut or blank-padded to width bytes.
void PutText(std::string& record, std::size_t offset, std::size_t width, std::string_view utf8);
// The field as UTF-8, untrimmed.
std::string GetText(std::string_view record, std::size_t offset, std::size_t width);

// Record n (from 1) of a file's bytes; empty when the file is too short to
// hold it whole.
std::string_view RecordAt(std::string_view fileBytes, std::size_t recordLength, long n);

}  // namespace qen
