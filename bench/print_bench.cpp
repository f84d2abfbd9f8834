// SPDX-License-Identifier: MIT
// What printing costs against the drawing it cannot avoid, side by side:
// a document of 32,766 80-character lines (the most the 65,535 memory
// handles hold: two a line and two for the sentinels) printed to a PDF file
// through the editor's Print command (the printer context, the walk of the
// line list, the PDF driver and its staged write), against the same lines
// drawn with cairo alone into a PDF file of the same paper, font and
// layout. Both write the file to the same temporary directory (TMPDIR or
// /tmp); the editor's file is synced, as every file the layer completes.
// TAMSA_PRINT_BENCH_LINES=N prints N lines instead (the test that runs the
// bench to its exit uses a few).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchDocuments.h"
#include "EditorState.h"
#include "headless/Headless.h"
#include "print-module/PrinterFont.h"
#include "print/Print.h"
#include "text/LineList.h"
#include "win/win.h"

SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand);

namespace {

using namespace bench_documents;

const int kWidth = 80;

int Lines() {
    static const int lines = [] {
        const char *set = std::getenv("TAMSA_PRINT_BENCH_LINES");
        int n = set ? std::atoi(set) : 0;
        return n > 0 && n <= 32766 ? n : 32766;
    }();
    return lines;
}

// The document's lines as the file holds them, without their line ends.
std::vector<std::string> SampleLines() {
    std::string bytes = FileBytes(Lines(), kWidth);
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size(); at += kWidth + 2)
        lines.push_back(bytes.substr(at, kWidth));
    return lines;
}

void BM_PrintToPdfThroughTheEditor(benchmark::State &state) {
    setenv("XDG_CONFIG_HOME", Directory().c_str(), 1);
    setenv("XDG_STATE_HOME", Directory().c_str(), 1);  // no recovery copy offered
    std::string pdf = Directory() + "/editor.pdf";
    std::string document = MakeFile(Lines(), kWidth);
    std::string profileDir = Directory() + "/tamsa-edit";
    std::string command = "mkdir -p '" + profileDir + "'";
    if (std::system(command.c_str()) != 0) return state.SkipWithError("no profile directory");
    std::ofstream(profileDir + "/win.ini") << "[windows]\ndevice=Bench,PDF," << pdf << "\n";
    headless::Start(640 + 17, 420);
    headless::Script({[&] {
                          ClearDocument();
                          if (ReadDocument(document) != Lines())
                              return state.SkipWithError("the document was not read whole");
                          editor.document.currentIndex = -1;
                          editor.document.currentLine = LineNext(editor.document.headNode);
                          for (auto _ : state)
                              if (PrintFile(editor.frame.mainWindow, "BENCH.TXT") != 0)
                                  return state.SkipWithError("the document was not printed");
                          state.counters["pages"] = (Lines() + 70 + 1) / 70;
                      },
                      [] { headless::CloseButton(); }});
    WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}
BENCHMARK(BM_PrintToPdfThroughTheEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pages with nothing but cairo: A4, the printers' font at 10
// characters and 6 lines to the inch, 70 lines to a page.
void BM_SameLinesWithCairoAlone(benchmark::State &state) {
    std::string pdf = Directory() + "/cairo.pdf";
    const win::PrinterFont &font = win::PrinterFont::Get();
    if (!font.usable()) return state.SkipWithError("no monospace face");
    std::vector<std::string> lines = SampleLines();
    for (auto _ : state) {
        cairo_surface_t *surface = cairo_pdf_surface_create(pdf.c_str(), 595.2, 841.92);
        cairo_t *cr = cairo_create(surface);
        cairo_set_font_face(cr, font.face());
        cairo_set_font_size(cr, font.size());
        cairo_scale(cr, 72.0 / 300, 72.0 / 300);
        for (int i = 0; i < Lines(); ++i) {
            cairo_move_to(cr, 0, (i % 70) * 50 + font.ascent());
            cairo_show_text(cr, lines[i].c_str());
            if (i % 70 == 69) cairo_show_page(cr);
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
            state.SkipWithError("cairo failed");
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_SameLinesWithCairoAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
