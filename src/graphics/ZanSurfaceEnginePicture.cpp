// Picture loading and saving: PNG and JPEG from loose files or the packed data file, the
// JPEG colour + greyscale PNG alpha pair, and the two savers.

#include <exception>
#include <utility>

#include "core/FileFolder.h"
#include "core/MemoryStream.h"
#include "core/TextUtils.h"
#include "core/ZanLogEngine.h"
#include "graphics/ZanSurfaceEngine.h"
#include "graphics/ZanSurfaceEngineInternal.h"
#include "platform/JpegCodec.h"
#include "platform/Paths.h"
#include "platform/PngCodec.h"

namespace {

// The PNG colour types a mask may have, grey alone or grey with alpha; the JPG-and-PNG pair
// refuses any other type.
constexpr uint8_t PngGrey = 0;
constexpr uint8_t PngGreyAlpha = 4;

// Spreads one alpha byte a pixel into the plane's triples.
void FillAlphaTriples(TSurfacePlane& plane, const std::vector<uint8_t>& alpha) {
  // One alpha byte becomes three so the plane matches the layout of Pixels. For example, a 2x2
  // picture has 4 alpha bytes and gets a 12-byte plane.
  plane.resize(alpha.size() * 3);
  uint8_t* to = plane.data();
  for (const uint8_t a : alpha) to[0] = a, to[1] = a, to[2] = a, to += 3;
}

// The decoded RGB is moved, not copied. A PNG without alpha gets an opaque plane of 255 the size
// of Pixels, so the loaded surface has an alpha plane either way.
void FillSurfaceFromPNG(TZanSurface& surface, plat::PngImage&& picture) {
  surface.Width = picture.Width;
  surface.Height = picture.Height;
  surface.Pixels = std::move(picture.Rgb);
  if (picture.Alpha.empty())
    surface.Alpha.assign(surface.Pixels.size(), 255);
  else
    FillAlphaTriples(surface.Alpha, picture.Alpha);
}

// A JPEG carries no alpha, so the plane is filled opaque, byte for byte the size of Pixels.
void FillSurfaceFromBitmap(TZanSurface& surface, plat::JpegImage&& picture) {
  surface.Width = picture.Width;
  surface.Height = picture.Height;
  surface.Pixels = std::move(picture.Rgb);
  surface.Alpha.assign(surface.Pixels.size(), 255);
}

// Missing and Damaged are kept apart so that callers can log the first as a warning and the second
// as an error.
enum class TPackedRead { Found, Missing, Damaged };

// Finds the entry and loads it as the packed file's readers do; a damaged entry is reported
// instead of raised, so no loader lets the folder's exception escape.
TPackedRead ReadPacked(TFileFolder& folder, const std::string& fileName, const TMemoryStream*& stream) {
  // A negative index means the folder has no entry of that name.
  const int32_t index = folder.FindFile(fileName);
  if (index < 0) return TPackedRead::Missing;
  TMemFile& entry = folder.MemFiles[size_t(index)];
  try {
    // Only an entry that is not already kept in memory is loaded here. Only this load is guarded,
    // and any std::exception it raises becomes Damaged.
    if (entry.State != MemFileKeep) folder.LoadFileToMemory(fileName);
  } catch (const std::exception&) {
    return TPackedRead::Damaged;
  }
  entry.Stream->SetPosition(0);
  // The stream stays owned by the folder's entry, and the caller only borrows it.
  stream = entry.Stream.get();
  return TPackedRead::Found;
}

// Where a single-format loader takes its bytes from, and how it names itself in messages.
struct TPictureSource {
  // Used in messages and in the text that SaveEncoded and the pair loader build alike.
  const char* Operation;
  const std::string& Name;
  const std::string& FileName;
  TFileFolder* Folder;  // nullptr for a loose file

  // With Operation CreateSurfaceByPNGFromFile, Name bg, FileName a.png and tail Done, this gives
  // "TZanSurfaceEngine.CreateSurfaceByPNGFromFile(bg,a.png) - Done". With a folder, ",..)"
  // replaces ")".
  std::string Message(const char* tail) const {
    return std::string("TZanSurfaceEngine.") + Operation + "(" + Name + "," + FileName + (Folder ? ",..) - " : ") - ") +
           tail;
  }
};

// The picture's bytes, or false after logging why there are none.
bool ReadSource(const TPictureSource& source, TMemoryStream& looseBytes, const TMemoryStream*& bytes) {
  // bytes is set only when the entry is Found; a missing entry is a warning and a damaged one an
  // error.
  if (source.Folder) {
    const TPackedRead read = ReadPacked(*source.Folder, source.FileName, bytes);
    if (read == TPackedRead::Missing) LogEngine().AddWarning(source.Message("File does not exists in folder!"));
    if (read == TPackedRead::Damaged) LogEngine().AddError(source.Message("Error loading file!"));
    return read == TPackedRead::Found;
  }
  // Existence is checked before loading so that an absent file is a warning, while a file that
  // fails to load is an error.
  const std::string path = plat::ResolvePath(source.FileName);
  if (!plat::FileExists(path)) {
    LogEngine().AddWarning(source.Message("File does not exists!"));
    return false;
  }
  if (!looseBytes.LoadFromFile(path)) {
    LogEngine().AddError(source.Message("Error loading file!"));
    return false;
  }
  // bytes now points at the caller's stream, so it is valid only while LoadPicture's local lives.
  bytes = &looseBytes;
  return true;
}

bool LoadPicture(TZanSurfaceEngine& engine, const TPictureSource& source, bool isPng) {
  // Declared here so the loose file's bytes outlive ReadSource and remain valid through decoding.
  TMemoryStream looseBytes;
  const TMemoryStream* bytes = nullptr;
  if (!ReadSource(source, looseBytes, bytes)) return false;
  TZanSurface surface;
  surface.Name = source.Name;
  surface.SourceName = source.FileName;
  surface.Kind = -1;
  // The decoder's reason ("not a PNG: ...") is logged with the file it concerns: neither the
  // fixed message nor a caller catching the PNG error says why.
  if (isPng) {
    try {
      FillSurfaceFromPNG(surface, plat::DecodePng(bytes->Memory(), bytes->Size()));
    } catch (const plat::PngError& error) {
      LogEngine().AddError(source.Message(error.what()));
      // The PNG error is rethrown after logging, so the caller sees the exception and no surface
      // is added.
      throw;
    }
  } else {
    try {
      FillSurfaceFromBitmap(surface, plat::DecodeJpeg(bytes->Memory(), bytes->Size()));
    } catch (const std::exception& error) {
      LogEngine().AddError(source.Message(error.what()));
      LogEngine().AddError(source.Message("Error loading file!"));
      return false;
    }
  }
  // The record is added only after a complete decode, so a failed load leaves no surface behind.
  engine.AddSurfaceRecord(std::move(surface));
  LogEngine().AddHint(source.Message("Done"));
  return true;
}

// Appends the named surface's encoding to stream; a missing surface is a warning, a failed
// encoding an error, and neither writes anything.
template <typename Encode>
void SaveEncoded(TZanSurfaceEngine& engine, const char* operation, const std::string& name, TMemoryStream& stream,
                 Encode encode) {
  // Built once, since saving is not a per-frame path.
  const std::string call = std::string("TZanSurfaceEngine.") + operation + "(" + name + ",..) - ";
  const TZanSurface* surface = engine.FindSurface(name);
  if (!surface) {
    LogEngine().AddWarning(call + "Surface does not exists!");
    return;
  }
  try {
    // The stream is written only after encoding has finished, so a failed encoding adds nothing to
    // it.
    const std::vector<uint8_t> bytes = encode(*surface);
    stream.Write(bytes.data(), bytes.size());
  } catch (const std::exception&) {
    LogEngine().AddError(call + "Error saving picture!");
  }
}

}  // namespace

bool TZanSurfaceEngine::CreateSurfaceByPNGFromFile(const std::string& name, const std::string& fileName) {
  // A null folder makes ReadSource take the bytes from the resolved loose path.
  return LoadPicture(*this, {"CreateSurfaceByPNGFromFile", name, fileName, nullptr}, true);
}

bool TZanSurfaceEngine::CreateSurfaceByPNGFromFileFolder(const std::string& name, const std::string& fileName,
                                                         TFileFolder& folder) {
  return LoadPicture(*this, {"CreateSurfaceByPNGFromFileFolder", name, fileName, &folder}, true);
}

bool TZanSurfaceEngine::CreateSurfaceByJPGFromFile(const std::string& name, const std::string& fileName) {
  return LoadPicture(*this, {"CreateSurfaceByJPGFromFile", name, fileName, nullptr}, false);
}

bool TZanSurfaceEngine::CreateSurfaceByJPGFromFileFolder(const std::string& name, const std::string& fileName,
                                                         TFileFolder& folder) {
  return LoadPicture(*this, {"CreateSurfaceByJPGFromFileFolder", name, fileName, &folder}, false);
}

bool TZanSurfaceEngine::CreateSurfaceByJPGPNGFromFileFolder(const std::string& name, const std::string& jpgFileName,
                                                            const std::string& pngFileName, TFileFolder& folder) {
  // The JPEG load creates the surface with opaque alpha, or returns false after logging its own
  // reason.
  if (!CreateSurfaceByJPGFromFileFolder(name, jpgFileName, folder)) return false;
  const std::string call =
      "TZanSurfaceEngine.CreateSurfaceByJPGPNGFromFileFolder(" + name + "," + jpgFileName + "," + pngFileName;
  const auto fail = [&](const char* tail) {
    LogEngine().AddError(call + ",..) - " + tail);
    return false;
  };
  // Looked up again because LoadPicture moved the record into the engine.
  TZanSurface* surface = FindSurface(name);
  if (!surface) return fail("Error creating Surface!");
  const TMemoryStream* bytes = nullptr;
  switch (ReadPacked(folder, pngFileName, bytes)) {
    case TPackedRead::Found: break;
    case TPackedRead::Missing: return fail("PNG does not exists in Folder!");
    case TPackedRead::Damaged: return fail("Error loading PNG!");
  }
  plat::PngImage mask;
  // Reached only when ReadPacked returned Found, so bytes is set here.
  try {
    mask = plat::DecodePng(bytes->Memory(), bytes->Size());
  } catch (const plat::PngError& error) {
    LogEngine().AddError(call + ",..) - " + error.what());
    // The PNG error is rethrown after logging, and the JPEG surface already added stays, with
    // opaque alpha.
    throw;
  }
  // Each check after this point returns false but leaves the JPEG surface in place with its opaque
  // alpha.
  if (mask.Width != surface->Width || mask.Height != surface->Height)
    return fail("Sizes of PNG and JPG should be equal!");
  if (mask.ColorType != PngGrey && mask.ColorType != PngGreyAlpha) return fail("PNG should be Greyscale!");
  // Eight bits give one byte per grey sample, which matches the byte layout of the alpha plane.
  if (mask.BitDepth != 8) return fail("Bitdepth of PNG should be 8 bit!");
  // The decoder gives grey as three equal bytes, so the mask is already in triples; the
  // PNG's own alpha, if any, is not used.
  surface->Alpha = mask.Rgb;
  LogEngine().AddHint(call + ",..) - Done");
  return true;
}

bool TZanSurfaceEngine::CreateSurfaceByConvolveFromFileFolder(const std::string& name, const std::string& fileName,
                                                              TFileFolder& folder) {
  // The two folder entries are named by ChangeFileExt from fileName with the extensions ._JPG and
  // ._PNG.
  const bool made = CreateSurfaceByJPGPNGFromFileFolder(name, ChangeFileExt(fileName, "._JPG"),
                                                        ChangeFileExt(fileName, "._PNG"), folder);
  // The hint is logged whether or not the pair was made.
  LogEngine().AddHint("TZanSurfaceEngine.CreateSurfaceByConvolveFromFileFolder(" + name + "," + fileName +
                      ",..) - Done");
  return made;
}

bool TZanSurfaceEngine::CreateSurfaceFromFile(const std::string& name, const std::string& fileName) {
  // A name already in use returns false without any message.
  if (GetSurfaceIndexByName(name) >= 0) return false;
  if (!plat::FileExists(plat::ResolvePath(fileName))) {
    LogEngine().AddWarning("TZanSurfaceEngine.CreateSurfaceFromFile(" + name + "," + fileName +
                           ") - File does not exists!");
    return false;
  }
  // Lower-casing lets .PNG and .png pick the same loader. Any other extension returns false
  // silently.
  const std::string extension = LowerCase(ExtractFileExt(fileName));
  if (extension == ".png") return CreateSurfaceByPNGFromFile(name, fileName);
  if (extension == ".jpg") return CreateSurfaceByJPGFromFile(name, fileName);
  return false;
}

bool TZanSurfaceEngine::CreateSurfaceFromFileFolder(const std::string& name, const std::string& fileName,
                                                    TFileFolder& folder, const std::string& effName) {
  // As in CreateSurfaceFromFile, an existing name returns false without a message.
  if (GetSurfaceIndexByName(name) >= 0) return false;
  const std::string extension = LowerCase(ExtractFileExt(fileName));
  if (extension == ".jpg") return CreateSurfaceByJPGFromFileFolder(name, fileName, folder);
  if (extension == ".png") {
    // A PNG entry of that name comes first; otherwise the ._JPG and ._PNG pair must both exist.
    if (folder.FindFile(fileName) >= 0) return CreateSurfaceByPNGFromFileFolder(name, fileName, folder);
    if (folder.FindFile(ChangeFileExt(fileName, "._JPG")) >= 0 &&
        folder.FindFile(ChangeFileExt(fileName, "._PNG")) >= 0)
      return CreateSurfaceByConvolveFromFileFolder(name, fileName, folder);
  }
  // An unknown extension also reaches this warning, and EffName is appended only when it is given.
  LogEngine().AddWarning("TZanSurfaceEngine.CreateSurfaceFromFileFolder(" + name + "," + fileName +
                         ",..) - File does not exists in folder! " + (effName.empty() ? "" : "EffName=" + effName));
  return false;
}

void TZanSurfaceEngine::SaveSurfaceAsPNGToStream(const std::string& name, TMemoryStream& stream) {
  SaveEncoded(*this, "SaveSurfaceAsPNGToStream", name, stream, [](const TZanSurface& s) {
    // The alpha plane is passed only when the surface has one; otherwise nullptr is passed.
    return plat::EncodePng(s.Width, s.Height, s.Pixels.data(), s.HasAlpha() ? s.Alpha.data() : nullptr, 3);
  });
}

void TZanSurfaceEngine::SaveSurfaceAsJPGToStream(const std::string& name, TMemoryStream& stream) {
  SaveEncoded(*this, "SaveSurfaceAsJPGToStream", name, stream, [](const TZanSurface& s) {
    // Only Pixels is encoded, so any alpha plane of the surface is not saved.
    return plat::EncodeJpeg(s.Width, s.Height, s.Pixels.data(), plat::JpegEncoding{90, false, false});
  });
}
