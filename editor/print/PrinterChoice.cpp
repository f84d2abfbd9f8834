// SPDX-License-Identifier: MIT
// The default printer: the profile's "device" entry split into its
// fields and handed to CreateDC.
#include "print/Print.h"

namespace {

bool IsSeparator(char c) {
    return c == ',' || c == ' ';
}

}  // namespace

SHORT SplitDeviceEntry(char *entry, char *fields[3]) {
    SHORT found = 0;
    char *at = entry;
    while (found < 3) {
        while (IsSeparator(*at)) ++at;
        if (*at == '\0') break;
        fields[found++] = at;
        while (*at != '\0' && !IsSeparator(*at)) ++at;
        if (*at != '\0') *at++ = '\0';
    }
    return found;
}

BOOL ReadDeviceEntry(char *entry, SHORT size) {
    // The read copies size - 1 bytes at most: an entry that fills them all
    // may have been cut.
    return GetProfileString("windows", "device", "", entry, size) < size - 1;
}

HDC CreatePrinterDC(char *entry) {
    char *fields[3];
    SHORT found = SplitDeviceEntry(entry, fields);
    if (found == 0) return CreateDC("CUPS", "", "", NULL);  // CUPS's default destination
    if (found < 3) return 0;
    return CreateDC(fields[1], fields[0], fields[2], NULL);
}
