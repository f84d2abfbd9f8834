// SPDX-License-Identifier: MIT
// File names between this platform's character set and the host's.
//
// The API's names (OpenFile's name, DlgDirList's path text, the entries of a
// directory list, the directory shown beside it) are ANSI text, Windows-1252.
// The host's names are byte strings, as a rule UTF-8. The record's full
// path (szPathName) and the command line keep the host's bytes: they are
// this platform's OEM character set, which OemToAnsi turns into ANSI text.
//
// The ANSI form of a host name:
//   - a UTF-8 character Windows-1252 has becomes its byte;
//   - a UTF-8 character it lacks becomes kForeignCharacter, a byte no key
//     types (drawn as a box);
//   - a byte that is not part of valid UTF-8 becomes the ANSI character of
//     the same value (a name written in Latin-1 reads as it was meant).
//
// An ANSI name reaches the host component by component. Each becomes its
// UTF-8 form; when no file is called that, a name in the same directory is
// taken instead when its ANSI form is the component (so every listed name
// opens under its real bytes), and for the last component of a name given
// to OpenFile, when no name has that form either, the one name there that
// equals it apart from the case of ASCII letters (so "notes.TXT" reaches
// notes.txt, as on the old platform's file system).
#pragma once
#include <string>

namespace win {

constexpr char kForeignCharacter = '\x81';

std::string HostNameToAnsi(const std::string &host);

enum class LastComponent { Exact, AnyCase };
std::string AnsiNameToHost(const std::string &ansi, LastComponent last = LastComponent::Exact);

}  // namespace win
