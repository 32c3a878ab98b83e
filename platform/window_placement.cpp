#include "platform/window_placement.h"

#include <algorithm>

namespace platform {

Point KeptInside(const Rect& work_area, Point wanted, Size frame) {
  return {std::max(work_area.left, std::min(wanted.x, work_area.Right() - frame.width)),
          std::max(work_area.top, std::min(wanted.y, work_area.Bottom() - frame.height))};
}

}  // namespace platform
