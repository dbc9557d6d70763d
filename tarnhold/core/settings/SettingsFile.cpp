/*
 * Keeps the game folder in a one-line settings file as a quoted Windows-1252 text. Writing
 * converts the path's form first and its encoding second; reading undoes the two in the opposite
 * order, so a change to one function needs its mirror in the other.
 */
#include "SettingsFile.h"

#include "Cp1252.h"
#include "GamePaths.h"
#include "QuotedRecords.h"
#include "SettingsPath.h"

namespace tarnhold {

std::string SettingsFilePath(const std::string& appFolder) {
  return qen::WithTrailingSeparator(appFolder) + kSettingsFileName;
}

std::string ReadSettingsFile(const std::string& appFolder) {
  const std::string path = SettingsFilePath(appFolder);
  // Only the exact name counts, even where the file system ignores case.
  if (qen::FindEntryNoCase(appFolder, kSettingsFileName) != kSettingsFileName) return {};
  std::string bytes;
  if (!qen::ReadWholeFile(path, bytes)) return {};
  const std::vector<std::string> lines = qen::SplitLines(bytes);
  if (lines.empty()) return {};
  // Later lines and further fields are ignored, and a first line that does not parse counts as no
  // stored folder.
  const auto fields = qen::ParseQuotedLine(lines.front());
  if (!fields || fields->empty()) return {};
  return qen::PathFromSettings(qen::Cp1252ToUtf8(fields->front().text));
}

bool WriteSettingsFile(const std::string& appFolder, const std::string& gameFolder,
                       qen::FileError* error) {
  const std::string line = qen::QuotedLineWriter().Text(qen::Utf8ToCp1252Lossy(qen::PathForSettings(gameFolder))).Line();
  return qen::WriteFileAtomic(SettingsFilePath(appFolder), line, error);
}

}  // namespace tarnhold
