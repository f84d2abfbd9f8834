// SPDX-License-Identifier: MIT
// The Print command: the document walked from the top, line after line,
// onto the printer's pages, with the main window disabled and the PRINT
// dialog shown while the printer works.
#include <cstdio>

#include "EditorState.h"
#include "print/Print.h"
#include "resources/DialogIds.h"
#include "text/LineReader.h"
#include "view/View.h"

namespace {

const char kJobTitle[] = "Tamsa Edit - ";
// Of the document's name the job's title takes as much as a name of eight
// characters, a dot and a three-letter extension holds, the names the
// dialogs give as a rule; a longer name is cut there.
const SHORT kTitleNameLength = 12;

struct PageLayout {
    SHORT lineStep;      // device units from one printed line to the next
    SHORT linesPerPage;  // 0: not even one line fits
    SHORT pages;
};

PageLayout LayOutPages(HDC dc) {
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    PageLayout layout;
    layout.lineStep = static_cast<SHORT>(metrics.tmHeight + metrics.tmExternalLeading);
    layout.linesPerPage =
        layout.lineStep > 0 ? static_cast<SHORT>(GetDeviceCaps(dc, VERTRES) / layout.lineStep) : 0;
    layout.pages = 0;
    // One page more than the lines fill when lineCount leaves a remainder of
    // linesPerPage - 1 or 0: that page is ejected empty.
    if (layout.linesPerPage > 0)
        layout.pages = static_cast<SHORT>(
            (long(layout.linesPerPage) + editor.document.lineCount + 1) / layout.linesPerPage);
    return layout;
}

void ReportNoPrinter(HWND window) {
    MessageBox(window,
               "No printer is set up. Set the entry device= in the section [windows] of the "
               "profile, e.g. device=Office,PDF,~/print.pdf",
               editor.frame.appName, MB_ICONEXCLAMATION);
}

void ReportEntryTooLong(HWND window) {
    char text[120];
    std::snprintf(text, sizeof text,
                  "The printer entry device in [windows] is too long (more than %d bytes): "
                  "nothing was printed.",
                  kDeviceEntrySize - 2);
    MessageBox(window, text, editor.frame.appName, MB_ICONEXCLAMATION);
}

// The printer's reason, when it gave one, follows the name:
// "Could not print:  README.TXT (the printer does not answer)".
void ReportNotPrinted(HWND window, LPCSTR name, HDC dc) {
    char reason[80] = "";
    if (dc && GetPrintFailure(dc, reason, sizeof reason) > 0)
        std::snprintf(editor.print.printText, sizeof editor.print.printText,
                      "Could not print:  %s (%s)", name, reason);
    else
        std::snprintf(editor.print.printText, sizeof editor.print.printText, "Could not print:  %s",
                      name);
    MessageBox(window, editor.print.printText, editor.frame.appName, MB_ICONEXCLAMATION);
}

void SetJobTitle(LPCSTR name) {
    std::snprintf(editor.print.printText, sizeof editor.print.printText, "%s%.*s", kJobTitle,
                  kTitleNameLength, name);
}

// Every page of `line`'s document from it on; 1 when a page could not be
// printed. The reader walks on its own: the editing cursor stays where it
// is for the repaints in between.
SHORT PrintPages(HDC dc, const PageLayout &layout, LineReader *line) {
    BOOL more = TRUE;
    for (SHORT page = 0; page < layout.pages; ++page) {
        for (SHORT row = 0; row < layout.linesPerPage && more; ++row) {
            TextOut(dc, 0, static_cast<SHORT>(row * layout.lineStep), line->text,
                    static_cast<SHORT>(lstrlen(line->text)));
            more = ReadNextLine(line);
        }
        if (Escape(dc, NEWFRAME, 0, NULL, NULL) < 0) return 1;
        if (editor.print.printCancelled) return 0;
    }
    return 0;
}

// Starts the job and prints it; 1 when it failed (not when cancelled).
SHORT RunJob(HDC dc, const PageLayout &layout) {
    if (Escape(dc, STARTDOC, static_cast<SHORT>(lstrlen(editor.print.printText)),
               editor.print.printText, NULL) <= 0)
        return 1;
    LineReader line;
    OpenLineReader(&line, 0);
    SHORT failed = PrintPages(dc, layout, &line);
    CloseLineReader(&line);
    if (failed) return 1;
    if (editor.print.printCancelled) return 0;
    // An ENDDOC that fails (the file not written, the job refused) is a
    // job not printed.
    return Escape(dc, ENDDOC, 0, NULL, NULL) > 0 ? 0 : 1;
}

}  // namespace

SHORT PrintFile(HWND window, LPCSTR name) {
    if (editor.document.lineCount == 0) return 0;
    static char entry[kDeviceEntrySize];
    if (!ReadDeviceEntry(entry, sizeof entry)) {
        ReportEntryTooLong(window);
        return 1;
    }
    HDC dc = CreatePrinterDC(entry);
    if (!dc) {
        ReportNoPrinter(window);
        return 0;
    }
    PageLayout layout = LayOutPages(dc);
    if (layout.linesPerPage == 0) {
        DeleteDC(dc);
        ReportNotPrinted(window, name, 0);
        return 1;
    }
    EnableWindow(window, FALSE);
    editor.print.printCancelled = 0;
    FARPROC dialogProc =
        MakeProcInstance(reinterpret_cast<FARPROC>(PRINTDLGPROC), editor.frame.appInstance);
    editor.print.printDialog = CreateDialog(editor.frame.appInstance, "PRINT", window, dialogProc);
    SetDlgItemText(editor.print.printDialog, ID_PRINT_NAME, name);
    FARPROC abortProc =
        MakeProcInstance(reinterpret_cast<FARPROC>(ABORTPROC), editor.frame.appInstance);
    Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(abortProc), NULL);
    SetJobTitle(name);

    SHORT failed = RunJob(dc, layout);

    if (!editor.print.printCancelled) {
        EnableWindow(window, TRUE);
        DestroyWindow(editor.print.printDialog);
        editor.print.printDialog = 0;
    }
    if (failed || editor.print.printCancelled) ReportNotPrinted(window, name, dc);
    FreeProcInstance(abortProc);
    FreeProcInstance(dialogProc);
    DeleteDC(dc);
    // A Cancel gave the focus back while the walk was still under way.
    PlaceCaret();
    return failed || editor.print.printCancelled ? 1 : 0;
}
