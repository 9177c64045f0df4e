#include "platform/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

#include "platform/PictureLimits.h"

// libpng reports errors by longjmp. Every function that calls setjmp keeps its state in
// objects owned by its caller, so the jump never skips a C++ destructor; the caller
// destroys the library's structs and only then throws.

namespace plat {
namespace {

constexpr size_t PngSignatureSize = 8;

struct ErrorState {
  char Message[200] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  std::strncpy(state->Message, message ? message : "PNG error", sizeof(state->Message) - 1);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct ReadSource {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
  size_t Position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  if (count > source->Size - source->Position) png_error(png, "PNG data ends too early");
  std::memcpy(out, source->Data + source->Position, count);
  source->Position += count;
}

struct ReadJob {
  ReadSource Source;
  PngImage* Image = nullptr;
  std::vector<uint8_t>* Decoded = nullptr;  // the rows as libpng gives them after transforms
  std::vector<png_bytep>* Rows = nullptr;
  int32_t Channels = 0;
};

// Asks libpng for 8-bit RGB or RGBA whatever the stored form is.
void NormaliseToRgb(png_structp png, int colorType, int bitDepth) {
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (bitDepth < 8) png_set_packing(png);
}

void ReadHeaderAndRows(png_structp png, png_infop info, ReadJob& job) {
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  if (!PictureSizeAllowed(width, height)) png_error(png, "PNG picture size out of range");
  NormaliseToRgb(png, colorType, bitDepth);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  job.Channels = png_get_channels(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  if ((job.Channels != 3 && job.Channels != 4) || rowBytes != size_t(width) * job.Channels)
    png_error(png, "PNG rows in an unexpected form");
  job.Image->Width = int32_t(width);
  job.Image->Height = int32_t(height);
  job.Image->ColorType = uint8_t(colorType);
  job.Image->BitDepth = uint8_t(bitDepth);
  // Three channels go straight into the result; four are split afterwards.
  std::vector<uint8_t>& target = job.Channels == 3 ? job.Image->Rgb : *job.Decoded;
  target.resize(rowBytes * height);
  job.Rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*job.Rows)[y] = target.data() + rowBytes * y;
  png_read_image(png, job.Rows->data());
}

bool RunRead(png_structp png, png_infop info, ReadJob* job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &job->Source, ReadFromMemory);
  png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
  // The chunks beside the picture (text, colour profiles, ...) change nothing decoded here:
  // skipped unread, none is buffered or inflated.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  ReadHeaderAndRows(png, info, *job);
  return true;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

std::string ChunkType(const uint8_t* p) {
  std::string type(reinterpret_cast<const char*>(p), 4);
  for (char& c : type)
    if (c < 0x20 || c > 0x7E) c = '?';
  return type;
}

// Bits a pixel as stored, for the colour types and depths a header may name; 0 for others,
// which libpng refuses itself.
uint64_t StoredBitsPerPixel(uint8_t colorType, uint8_t bitDepth) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE: return bitDepth;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2 * uint64_t{bitDepth};
    case PNG_COLOR_TYPE_RGB: return 3 * uint64_t{bitDepth};
    case PNG_COLOR_TYPE_RGBA: return 4 * uint64_t{bitDepth};
    default: return 0;
  }
}

// Walks the chunk list before libpng sees it: libpng sizes its buffer for a chunk from the
// length the chunk declares, before it reads the bytes, so a few bytes declaring gigabytes
// would take gigabytes. A chunk must fit in what the file holds, and the image data must be
// able to hold the pixels its header declares. The reason, or empty when the data may go on.
// Only for data that starts with the signature.
std::string RefusalOfChunks(const uint8_t* data, size_t size) {
  uint64_t imageData = 0;
  uint64_t storedBytes = 0;
  for (size_t at = PngSignatureSize; at + 8 <= size;) {
    const uint32_t length = BigEndian32(data + at);
    const std::string type = ChunkType(data + at + 4);
    if (length > size - at - 8)
      return "PNG chunk " + type + " declares " + std::to_string(length) + " bytes, more than the " +
             std::to_string(size - at - 8) + " left in the file";
    if (type == "IHDR" && length >= 13) {
      const uint32_t width = BigEndian32(data + at + 8);
      const uint32_t height = BigEndian32(data + at + 12);
      // Sizes past the limits are libpng's to refuse, under its own message.
      if (PictureSizeAllowed(width, height))
        storedBytes = (uint64_t{width} * height * StoredBitsPerPixel(data[at + 17], data[at + 16]) + 7) / 8;
    }
    if (type == "IDAT") imageData += length;
    if (type == "IEND") break;
    at += size_t{12} + length;
  }
  if (storedBytes > imageData * MaxDeflateRatio)
    return "PNG image data of " + std::to_string(imageData) + " bytes cannot hold the " + std::to_string(storedBytes) +
           " bytes of pixels its header declares";
  return {};
}

void SplitAlpha(const std::vector<uint8_t>& rgba, PngImage& image) {
  const size_t pixels = size_t(image.Width) * size_t(image.Height);
  const bool keepAlpha = image.ColorType == PNG_COLOR_TYPE_GRAY_ALPHA || image.ColorType == PNG_COLOR_TYPE_RGBA;
  image.Rgb.resize(pixels * 3);
  if (keepAlpha) image.Alpha.resize(pixels);
  const uint8_t* from = rgba.data();
  uint8_t* to = image.Rgb.data();
  for (size_t i = 0; i < pixels; ++i, from += 4, to += 3) {
    to[0] = from[0], to[1] = from[1], to[2] = from[2];
    if (keepAlpha) image.Alpha[i] = from[3];
  }
}

struct ReadStructs {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ReadStructs(const ReadStructs&) = delete;
  ReadStructs& operator=(const ReadStructs&) = delete;
  explicit ReadStructs(ErrorState& errors) {
    Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    if (Png) Info = png_create_info_struct(Png);
  }
  ~ReadStructs() { png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr); }
};

}  // namespace

PngImage DecodePng(const uint8_t* data, size_t size) {
  // The signature comes first: in other data, a text file say, the chunk walk would take any
  // four letters for a length and report that instead of what the data is.
  if (size == 0) throw PngError("not a PNG: it is empty");
  if (size < PngSignatureSize || png_sig_cmp(data, 0, PngSignatureSize) != 0)
    throw PngError("not a PNG: it does not start with the PNG signature");
  if (std::string refusal = RefusalOfChunks(data, size); !refusal.empty()) throw PngError(refusal);
  PngImage image;
  std::vector<uint8_t> decoded;
  std::vector<png_bytep> rows;
  ErrorState errors;
  bool ok = false;
  {
    ReadStructs structs(errors);
    if (!structs.Png || !structs.Info) throw std::bad_alloc();
    ReadJob job{ReadSource{data, size, 0}, &image, &decoded, &rows, 0};
    ok = RunRead(structs.Png, structs.Info, &job);
    if (ok && job.Channels == 4) SplitAlpha(decoded, image);
  }
  if (!ok) throw PngError(errors.Message);
  return image;
}

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    png_error(png, "Out of memory writing PNG");
  }
}

void FlushNothing(png_structp) {}

struct WriteJob {
  std::vector<uint8_t>* Out = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  const uint8_t* Rgb = nullptr;
  const uint8_t* Alpha = nullptr;
  size_t AlphaStride = 1;
  std::vector<uint8_t>* Row = nullptr;  // one interleaved RGBA row when alpha is written
};

void WriteRows(png_structp png, png_infop info, const WriteJob& job) {
  const int colorType = job.Alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, job.Width, job.Height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t rgbRow = size_t(job.Width) * 3;
  for (int32_t y = 0; y < job.Height; ++y) {
    const uint8_t* rgb = job.Rgb + rgbRow * y;
    if (!job.Alpha) {
      png_write_row(png, rgb);
      continue;
    }
    const uint8_t* alpha = job.Alpha + size_t(job.Width) * job.AlphaStride * y;
    uint8_t* to = job.Row->data();
    for (int32_t x = 0; x < job.Width; ++x, rgb += 3, alpha += job.AlphaStride, to += 4)
      to[0] = rgb[0], to[1] = rgb[1], to[2] = rgb[2], to[3] = *alpha;
    png_write_row(png, job.Row->data());
  }
  png_write_end(png, nullptr);
}

bool RunWrite(png_structp png, png_infop info, const WriteJob* job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, job->Out, WriteToVector, FlushNothing);
  WriteRows(png, info, *job);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const uint8_t* rgb, const uint8_t* alpha,
                               size_t alphaStride) {
  if (!PictureSizeAllowed(width, height)) throw PngError("PNG picture size out of range");
  std::vector<uint8_t> out;
  std::vector<uint8_t> row(alpha ? size_t(width) * 4 : 0);
  ErrorState errors;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const WriteJob job{&out, width, height, rgb, alpha, alphaStride, &row};
  const bool ok = info && RunWrite(png, info, &job);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) throw PngError(errors.Message[0] ? errors.Message : "Cannot create PNG writer");
  return out;
}

}  // namespace plat
