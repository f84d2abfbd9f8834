// SPDX-License-Identifier: MIT
// Reading back a PDF the way a user would look at it: poppler's pdfinfo,
// pdftotext and pdftoppm (poppler-utils).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace pdftools {

// The standard output of a command run by the shell (only test paths and
// fixed options go into it).
inline std::string Output(const std::string &command) {
    std::string out;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The value of one "Key: value" line of pdfinfo ("" when it has none).
inline std::string Info(const std::string &pdf, const std::string &key) {
    std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null");
    size_t at = info.find(key + ":");
    if (at == std::string::npos) return "";
    size_t start = info.find_first_not_of(' ', at + key.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

inline int Pages(const std::string &pdf) {
    std::string pages = Info(pdf, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

// The text of one page (from 1), laid out, as lines without their ends.
inline std::vector<std::string> PageLines(const std::string &pdf, int page) {
    std::string p = std::to_string(page);
    std::string text = Output("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    while (!lines.empty() && (lines.back().empty() || lines.back() == "\f")) lines.pop_back();
    if (!lines.empty() && lines.back().size() && lines.back()[0] == '\f') lines.back().erase(0, 1);
    return lines;
}

struct Word {
    double x = 0, y = 0;  // the top left corner, in points
    std::string text;
};

// The words of one page (from 1) and where they stand.
inline std::vector<Word> PageWords(const std::string &pdf, int page) {
    std::string p = std::to_string(page);
    std::string html = Output("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -");
    std::vector<Word> words;
    for (size_t at = 0; (at = html.find("<word xMin=\"", at)) != std::string::npos;) {
        Word w;
        w.x = std::stod(html.substr(at + 12));
        w.y = std::stod(html.substr(html.find("yMin=\"", at) + 6));
        size_t start = html.find('>', at) + 1, end = html.find("</word>", start);
        w.text = html.substr(start, end - start);
        words.push_back(w);
        at = end;
    }
    return words;
}

// Renders a page (from 1) as PNG at the resolution given; the PNG's path.
inline std::string PageAsPng(const std::string &pdf, int page, const std::string &pngBase,
                             int dpi = 100) {
    std::string p = std::to_string(page);
    Output("pdftoppm -png -r " + std::to_string(dpi) + " -f " + p + " -l " + p +
           " -singlefile '" + pdf + "' '" + pngBase + "'");
    return pngBase + ".png";
}

}  // namespace pdftools
