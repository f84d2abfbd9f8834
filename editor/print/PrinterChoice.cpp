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

HDC GetPrinterDC(void) {
    // Room for a port that is a whole path (the PDF driver's file).
    static char entry[OFS_MAXPATHNAME + 256];
    GetProfileString("windows", "device", "", entry, sizeof entry);
    char *fields[3];
    SHORT found = SplitDeviceEntry(entry, fields);
    if (found == 0) return CreateDC("CUPS", "", "", NULL);  // CUPS's default destination
    if (found < 3) return 0;
    return CreateDC(fields[1], fields[0], fields[2], NULL);
}
