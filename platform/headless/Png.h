// SPDX-License-Identifier: MIT
// Writing a framebuffer as a PNG file, for failing tests and frame dumps.
#pragma once
#include <string>

#include "core/gdi/Framebuffer.h"

namespace win {
bool SavePng(const Framebuffer &fb, const std::string &path);
}
