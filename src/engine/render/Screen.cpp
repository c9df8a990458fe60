/*
 * Keeps the one drawing size that the getters share.
 */
#include "engine/render/Screen.h"

namespace tw::Screen {
namespace {

glm::ivec2 s_size{1136, 640};

}  // namespace

int Width() {
    return s_size.x;
}

int Height() {
    return s_size.y;
}

Vector2 Size() {
    return s_size;
}

void SetSize(int width, int height) {
    // Neither side falls below 1: 0 by 480 becomes 1 by 480.
    s_size = glm::max(glm::ivec2(width, height), 1);
}

}  // namespace tw::Screen
