// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace kobaru {

// The bodies of the cars the lots show; the pictures are drawn from this list, and each lot's
// auction sheet describes the car its picture shows.
enum class Body {
  Sedan,
  Hatchback,
  Wagon,
  Minivan,
  Kei,
  Suv,
  Coupe,
  Pickup,
  Van,
  KeiTruck,
  Compact,
  Crossover,
};
inline constexpr int kBodies = static_cast<int>(Body::Crossover) + 1;

// The car on one lot picture: its body, its paint (0xRRGGBB) and the paint's name on a sheet.
struct LotPicture {
  Body body;
  std::uint32_t paint;
  const char* colour;
};

// The pictures gazou/1001.jpg, 1002.jpg, ... in order.
inline constexpr int kFirstPictureNumber = 1001;
inline constexpr std::array<LotPicture, 12> kLotPictures{{
    {Body::Sedan, 0xe9e9e4, "パールホワイト"},
    {Body::Hatchback, 0xc0262d, "レッド"},
    {Body::Wagon, 0xa9afb6, "シルバー"},
    {Body::Minivan, 0x22406f, "ダークブルー"},
    {Body::Kei, 0x8fcad6, "ライトブルー"},
    {Body::Suv, 0x2f5d46, "ダークグリーン"},
    {Body::Coupe, 0xe6b31e, "イエロー"},
    {Body::Pickup, 0x1d1e21, "ブラック"},
    {Body::Van, 0xcdbd9a, "ベージュ"},
    {Body::KeiTruck, 0xf0f0ec, "ホワイト"},
    {Body::Compact, 0xe07a1f, "オレンジ"},
    {Body::Crossover, 0x6d1f2e, "ワインレッド"},
}};

// The car of a picture number; a number outside the shipped pictures wraps round them, as the
// board's pictures do.
const LotPicture& lotPicture(int pictureNumber);

// The body's name on a sheet ("セダン", ...).
const char* bodyName(Body body);

}  // namespace kobaru
