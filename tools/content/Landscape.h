// Painting steps shared by the title and the scenes: an 800 x 600 dusk over the Inkmire, its
// water, mist and reeds, and the washes and shading of the cards.
#pragma once

#include <cstdint>
#include <vector>

#include "content/Canvas.h"

constexpr int32_t ScreenWidth = 800;
constexpr int32_t ScreenHeight = 600;

// The dusk sky, the horizon at that fraction of the height, with stars in its upper part.
void Sky(Canvas& canvas, float horizon);
// A ridge line across the picture whose height wanders with the noise, closed down to bottom.
std::vector<PointF> Ridge(float baseY, float amplitude, float cell, uint32_t seed, float bottom);
// From horizonY down the water mirrors the sky above it, darker and broken by ripples.
void Water(Canvas& canvas, float horizonY);
// Reeds rising from the bottom edge; most of them keep out of the open middle.
void Reeds(Canvas& canvas, uint32_t seed, const Rgba& colour, float openLeft = 260, float openRight = 560,
           int count = 160);
// A band of mist about centreY.
void Mist(Canvas& canvas, float centreY, float spread, float strength);
// Darkens towards the corners.
void Vignette(Canvas& canvas, float strength);
// The whole canvas as a noisy wash between two colours.
void InkWash(Canvas& canvas, const Rgba& dark, const Rgba& light, uint32_t seed);
