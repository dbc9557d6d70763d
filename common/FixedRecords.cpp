#include "FixedRecords.h"

#include "Cp1252.h"

namespace qen {

void PutInt16LE(std::string& record, std::size_t offset, std::int16_t value) {
  if (record.size() < offset + 2) record.resize(offset + 2, '\0');
  const auto u = static_cast<std::uint16_t>(value);
  record[offset] = static_cast<char>(u & 0xFF);
  record[offset + 1] = static_cast<char>(u >> 8);
}

std::int16_t GetInt16LE(std::string_view record, std::size_t offset) {
  // Bytes past the end of a short record read as zero.
  const auto byteAt = [&](std::size_t i) -> unsigned {
    return i < record.size() ? static_cast<unsigned char>(record[i]) : 0u;
  };
  const auto u = static_cast<std::uint16_t>(byteAt(offset) | (byteAt(offset + 1) << 8));
  return static_cast<std::int16_t>(u);
}

void PutText(std::string& record, std::size_t offset, std::size_t width, std::string_view utf8) {
  std::string bytes = Utf8ToCp1252Lossy(utf8);
  bytes.resize(width, ' ');
  if (record.size() < offset + width) record.resize(offset + width, ' ');
  record.replace(offset, width, bytes);
}

std::string GetText(std::string_view record, std::size_t offset, std::size_t width) {
  if (offset >= record.size()) return {};
  return Cp1252ToUtf8(record.substr(offset, width));
}

std::string_view RecordAt(std::string_view fileBytes, std::size_t recordLength, long n) {
  if (n < 1 || recordLength == 0) return {};
  const auto index = static_cast<unsigned long long>(n - 1);
  if (index > (fileBytes.size() / recordLength)) return {};
  const std::size_t start = static_cast<std::size_t>(index) * recordLength;
  if (start + recordLength > fileBytes.size()) return {};
  return fileBytes.substr(start, recordLength);
}

}  // namespace qen
