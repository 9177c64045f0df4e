// Pictures written by the tests themselves: a PNG writer of its own (every colour type and
// bit depth, interlaced or not, with a gAMA chunk on request; stored deflate blocks, so no
// library decides what the file holds) and a JPEG writer over the platform encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/JpegCodec.h"

struct PngPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t ColorType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  uint8_t BitDepth = 8;
  bool Interlaced = false;
  bool Gamma = false;  // adds a gAMA chunk of 1/2.2, which must not change decoded bytes
  // Width x Height x channels sample values (palette: indices), rows from the top.
  std::vector<uint16_t> Samples;
  std::vector<uint8_t> Palette;  // red, green, blue a palette entry
};

// The checksum of a PNG chunk, taken over its type and data.
uint32_t PngCrc32(const uint8_t* data, size_t size);

int32_t PngChannels(uint8_t colorType);
std::string WritePng(const PngPicture& picture);

// A true-colour picture (alpha: one byte a pixel, or empty for type 2) as a PNG.
std::string WriteRgbPng(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                        const std::vector<uint8_t>& alpha = {});
// A grey picture (type 0, or 4 with opaque alpha) from 8-bit values; a 16-bit picture
// stores each value times 257, so its high byte is the value again.
std::string WriteGreyPng(int32_t width, int32_t height, const std::vector<uint8_t>& grey, uint8_t bitDepth = 8,
                         bool withAlpha = false);

std::string WriteJpeg(int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                      const plat::JpegEncoding& encoding = {});

// For tests that damage a written PNG: where a chunk starts (its length field; npos when
// absent), and the same PNG claiming another size in a header with a correct checksum.
size_t PngChunkOffset(const std::string& png, const std::string& type);
std::string PatchPngSize(const std::string& png, uint32_t width, uint32_t height);
// The same JPEG claiming another size in its frame header.
std::string PatchJpegSize(const std::string& jpeg, uint16_t width, uint16_t height);
