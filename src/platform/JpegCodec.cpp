#include "platform/JpegCodec.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/PictureLimits.h"

// libjpeg reports errors through error_exit, which must not return: it longjmps back to the
// one function that called setjmp. Those functions keep their state in objects owned by
// the caller, so no C++ destructor is skipped; the caller frees the library's state and
// only then throws.

namespace plat {
namespace {

struct ErrorManager {
  jpeg_error_mgr Public{};
  std::jmp_buf Jump{};
  char Message[JMSG_LENGTH_MAX] = {};
};

void OnJpegError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, manager->Message);
  std::longjmp(manager->Jump, 1);
}

// Our own checks end decoding the way the library's errors do.
[[noreturn]] void Fail(j_decompress_ptr info, const char* text) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::strncpy(manager->Message, text, sizeof(manager->Message) - 1);
  std::longjmp(manager->Jump, 1);
}

// Warnings about recoverable damage are not printed; decoding goes on as libjpeg decides.
void OnJpegMessage(j_common_ptr) {}

void InstallErrors(ErrorManager& errors, jpeg_error_mgr*& slot) {
  slot = jpeg_std_error(&errors.Public);
  errors.Public.error_exit = OnJpegError;
  errors.Public.output_message = OnJpegMessage;
}

void ReadRows(jpeg_decompress_struct& info, size_t size, JpegImage& image) {
  jpeg_read_header(&info, TRUE);
  if (!PictureSizeAllowed(info.image_width, info.image_height)) Fail(&info, "JPEG picture size out of range");
  // libjpeg allocates the whole picture's planes as decoding starts, however little data follows.
  if (uint64_t{info.image_width} * info.image_height > uint64_t{size} * MaxJpegPixelsPerByte)
    Fail(&info, "JPEG picture size more than its data can hold");
  // libjpeg converts grey and YCbCr to RGB itself; CMYK and YCCK it refuses, which is
  // reported as a decoding error.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) Fail(&info, "JPEG colour space not supported");
  image.Width = int32_t(info.output_width);
  image.Height = int32_t(info.output_height);
  const size_t rowBytes = size_t(image.Width) * 3;
  image.Rgb.resize(rowBytes * image.Height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.Rgb.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
}

// Every scan of a progressive picture is a pass over all its coefficients, and a scan can
// take a few bytes: a small damaged or hostile file repeating one scan thousands of times
// would keep the decoder busy for minutes. No encoder writes anywhere near the limit.
void LimitScans(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  if (info->input_scan_number > MaxJpegScans) Fail(info, "JPEG has too many scans");
}

bool RunDecode(jpeg_decompress_struct* info, ErrorManager* errors, jpeg_progress_mgr* progress,
               const uint8_t* data, size_t size, JpegImage* image) {
  if (setjmp(errors->Jump)) return false;
  jpeg_create_decompress(info);
  // Set after creation, which clears every field but the error manager.
  progress->progress_monitor = LimitScans;
  info->progress = progress;
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  ReadRows(*info, size, *image);
  return true;
}

struct EncodeTarget {
  unsigned char* Buffer = nullptr;  // allocated by libjpeg, freed by the caller
  unsigned long Size = 0;
};

void WriteRows(jpeg_compress_struct& info, int32_t width, int32_t height, const uint8_t* rgb,
               const JpegEncoding& encoding) {
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  if (encoding.Grey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  jpeg_set_quality(&info, encoding.Quality, TRUE);
  if (encoding.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const size_t rowBytes = size_t(width) * 3;
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but compression only reads the rows.
    JSAMPROW row = const_cast<uint8_t*>(rgb) + rowBytes * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
}

bool RunEncode(jpeg_compress_struct* info, ErrorManager* errors, EncodeTarget* target, int32_t width,
               int32_t height, const uint8_t* rgb, const JpegEncoding* encoding) {
  if (setjmp(errors->Jump)) return false;
  jpeg_create_compress(info);
  jpeg_mem_dest(info, &target->Buffer, &target->Size);
  WriteRows(*info, width, height, rgb, *encoding);
  return true;
}

// Frees the library's state on every way out, an allocation failure in our own code included.
struct Decompressor {
  ErrorManager Errors;
  jpeg_progress_mgr Progress{};
  jpeg_decompress_struct Info{};
  Decompressor() { InstallErrors(Errors, Info.err); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(&Info); }
};

struct Compressor {
  ErrorManager Errors;
  jpeg_compress_struct Info{};
  EncodeTarget Target;
  Compressor() { InstallErrors(Errors, Info.err); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  ~Compressor() {
    jpeg_destroy_compress(&Info);
    std::free(Target.Buffer);
  }
};

}  // namespace

JpegImage DecodeJpeg(const uint8_t* data, size_t size) {
  // Checked before libjpeg sees the data, which reports an empty buffer as "Empty input buffer"
  // and a start cut short by the marker it puts in for missing bytes: every other kind of data
  // is named alike here.
  if (size == 0) throw JpegError("not a JPEG: it is empty");
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
    throw JpegError("not a JPEG: it does not start with the JPEG start-of-image marker");
  JpegImage image;
  std::string message;
  {
    Decompressor decoder;
    if (RunDecode(&decoder.Info, &decoder.Errors, &decoder.Progress, data, size, &image)) return image;
    message = decoder.Errors.Message;
  }
  throw JpegError(message);
}

std::vector<uint8_t> EncodeJpeg(int32_t width, int32_t height, const uint8_t* rgb, const JpegEncoding& encoding) {
  if (!PictureSizeAllowed(width, height)) throw JpegError("JPEG picture size out of range");
  std::string message;
  {
    Compressor encoder;
    if (RunEncode(&encoder.Info, &encoder.Errors, &encoder.Target, width, height, rgb, &encoding))
      return std::vector<uint8_t>(encoder.Target.Buffer, encoder.Target.Buffer + encoder.Target.Size);
    message = encoder.Errors.Message;
  }
  throw JpegError(message);
}

}  // namespace plat
