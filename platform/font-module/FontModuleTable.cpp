// SPDX-License-Identifier: MIT
// The font module's one entry point: its table (core/text/FontModule.h).
// Everything else in the module is hidden from the program that loads it.
#include "core/text/FontModule.h"
#include "font-module/FontconfigFace.h"

namespace {

const win::FontModuleTable kTable = {
    .version = win::kFontModuleVersion,
    .renderFace = win::RenderFontconfigFace,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const win::FontModuleTable *
TamsaFontModuleTable() {
    return &kTable;
}
