// The speed factors that moving things share, so that they slow down and bounce alike.
#pragma once

inline constexpr double kDrag = 0.9523809523809523;      // 1 / 1.05 a tick: in the air
inline constexpr double kSlowDown = 0.9090909090909091;  // 1 / 1.1 a tick: on the ground
inline constexpr double kRebound = -0.6666666666666666;  // the speed kept, reversed, off a wall
