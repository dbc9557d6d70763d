// qen_make_assets: builds the files that ship next to VORNA.
//
//   qen_make_assets catalogue <artifacts.csv> <Artifact.dat>
//   qen_make_assets picture <drawing.svg> <picture.bmp>
//   qen_make_assets render <drawing.svg> <picture.png|.bmp|.argb> <size> [on-grey]
//   qen_make_assets icon <drawing.svg> <icon.ico> <size>...
//
// "render" draws the drawing at size x size pixels over light grey (192, 192,
// 192) with "on-grey", else over transparency, into a PNG file, into an
// uncompressed 24-bit bitmap when the name ends in .bmp (opaque pictures
// only), or into a stored picture when it ends in .argb (StoredPictureFile.h).
// The last two are read without unpacking. "icon" draws the drawing over
// transparency at each size (1 to 256) into a Windows icon file.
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
#include "StoredPictureFile.h"
#include "SvgDrawing.h"
#include "WindowsIcon.h"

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

int RenderPicture(const QString& svgPath, const QString& outputPath, const QString& sizeText, bool onGrey) {
  bool isNumber = false;
  const int size = sizeText.toInt(&isNumber);
  if (!isNumber || size < 1 || size > 4096) {
    return Fail("\"" + sizeText.toStdString() + "\" is not a picture size from 1 to 4096");
  }
  const bool bitmap = outputPath.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
  const bool stored = outputPath.endsWith(QStringLiteral(".argb"), Qt::CaseInsensitive);
  if (bitmap && !onGrey) return Fail(outputPath.toStdString() + ": a bitmap has no transparency; draw it on-grey");
  const QImage image = qen::assets::RenderSvg(svgPath, size, onGrey ? qen::assets::kPictureGrey : 0x00000000);
  if (image.isNull()) return Fail(svgPath.toStdString() + ": not a readable SVG drawing");
  const std::string bytes = bitmap   ? qen::assets::EncodeBmp24(image)
                            : stored ? qen::assets::EncodeStoredPicture(image)
                                     : qen::assets::EncodePng(image);
  if (bytes.empty()) return Fail(outputPath.toStdString() + ": the picture could not be encoded");
  std::string error;
  if (!WriteOutput(outputPath, bytes, error)) return Fail(error);
  return 0;
}

int MakeIcon(const QString& svgPath, const QString& outputPath, const QStringList& sizes) {
  std::vector<qen::assets::IconPicture> pictures;
  for (const QString& sizeText : sizes) {
    bool isNumber = false;
    const int size = sizeText.toInt(&isNumber);
    if (!isNumber || size < 1 || size > 256) {
      return Fail("\"" + sizeText.toStdString() + "\" is not an icon size from 1 to 256");
    }
    const QImage image = qen::assets::RenderSvg(svgPath, size, 0x00000000);
    if (image.isNull()) return Fail(svgPath.toStdString() + ": not a readable SVG drawing");
    pictures.push_back({size, qen::assets::EncodePng(image)});
    if (pictures.back().png.empty()) return Fail(outputPath.toStdString() + ": the picture could not be encoded");
  }
  std::string error;
  if (!WriteOutput(outputPath, qen::assets::EncodeWindowsIcon(pictures), error)) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && args[1] == "catalogue") return MakeCatalogue(args[2], args[3]);
  if (args.size() == 4 && args[1] == "picture") return MakePicture(args[2], args[3]);
  if (args.size() == 5 && args[1] == "render") return RenderPicture(args[2], args[3], args[4], false);
  if (args.size() == 6 && args[1] == "render" && args[5] == "on-grey") {
    return RenderPicture(args[2], args[3], args[4], true);
  }
  if (args.size() >= 5 && args[1] == "icon") return MakeIcon(args[2], args[3], args.mid(4));
  return Fail("usage: qen_make_assets catalogue <artifacts.csv> <Artifact.dat> | "
              "picture <drawing.svg> <picture.bmp> | "
              "render <drawing.svg> <picture.png|.bmp|.argb> <size> [on-grey] | "
              "icon <drawing.svg> <icon.ico> <size>...");
}
