// SPDX-License-Identifier: MIT
// The cars of the lot pictures, for the sheets that describe them.
#include "sheet/lot_pictures.h"

namespace kobaru {

const LotPicture& lotPicture(int pictureNumber) {
  const int n = static_cast<int>(kLotPictures.size());
  // The second modulo keeps the index from going negative. For example, 1000 gives (−1 % 12 + 12)
  // % 12 = 11, the last picture, and 1013 gives 12 % 12 = 0, the first.
  const int i = ((pictureNumber - kFirstPictureNumber) % n + n) % n;
  return kLotPictures[static_cast<std::size_t>(i)];
}

const char* bodyName(Body body) {
  switch (body) {
    case Body::Sedan:
      return "セダン";
    case Body::Hatchback:
      return "ハッチバック";
    case Body::Wagon:
      return "ステーションワゴン";
    case Body::Minivan:
      return "ミニバン";
    case Body::Kei:
      return "軽自動車";
    case Body::Suv:
      return "SUV";
    case Body::Coupe:
      return "クーペ";
    case Body::Pickup:
      return "ピックアップ";
    case Body::Van:
      return "バン";
    case Body::KeiTruck:
      return "軽トラック";
    case Body::Compact:
      return "コンパクト";
    case Body::Crossover:
      return "クロスオーバー";
  }
  // A value outside the listed bodies gives an empty name.
  return "";
}

}  // namespace kobaru
