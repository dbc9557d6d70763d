// qen_make_assets: builds the files that ship next to VORNA.
//
//   qen_make_assets catalogue <artifacts.csv> <Artifact.dat>
//   qen_make_assets picture <drawing.svg> <picture.bmp>
//
// Any fault in the source ends the program with a message and exit code 1, so
// the build stops instead of shipping a wrong catalogue.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

#include "ArtifactCatalogueSource.h"
#include "AtomicFile.h"
#include "Bmp24.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "qen_make_assets: %s\n", message.c_str());
  return 1;
}

bool WriteOutput(const QString& path, const std::string& bytes, std::string& error) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  qen::FileError fileError;
  if (qen::WriteFileAtomic(QFile::encodeName(path).toStdString(), bytes, &fileError)) return true;
  error = fileError.Describe();
  return false;
}

int MakeCatalogue(const QString& sourcePath, const QString& outputPath) {
  std::string text;
  qen::FileError readError;
  if (!qen::ReadWholeFile(QFile::encodeName(sourcePath).toStdString(), text, &readError)) {
    return Fail(readError.Describe());
  }
  std::vector<qen::assets::CatalogueEntry> entries;
  std::string error;
  if (!qen::assets::ParseCatalogueSource(text, QFileInfo(sourcePath).fileName().toStdString(), entries, error)) {
    return Fail(error);
  }
  if (!WriteOutput(outputPath, qen::assets::BuildArtifactDat(entries), error)) return Fail(error);
  std::printf("%s: %zu artifacts\n", qPrintable(outputPath), entries.size());
  return 0;
}

int MakePicture(const QString& svgPath, const QString& outputPath) {
  const QImage image = qen::assets::RenderSvgOnGrey(svgPath, 64);
  if (image.isNull()) return Fail(svgPath.toStdString() + ": not a readable SVG drawing");
  std::string error;
  if (!WriteOutput(outputPath, qen::assets::EncodeBmp24(image), error)) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == "catalogue") return MakeCatalogue(args[2], args[3]);
  if (args.size() == 4 && args[1] == "picture") return MakePicture(args[2], args[3]);
  return Fail("usage: qen_make_assets catalogue <artifacts.csv> <Artifact.dat> | "
              "picture <drawing.svg> <picture.bmp>");
}
