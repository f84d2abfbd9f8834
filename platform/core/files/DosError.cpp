// SPDX-License-Identifier: MIT
#include "core/files/DosError.h"

#include <cerrno>

namespace win {

// Several errno values share one number, so the result cannot be turned back into the errno;
// noteFailure therefore takes both.
WORD DosErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return kDosOk;
        case ENOENT:
        case ENXIO:
        case ENODEV:
            return kDosFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kDosPathNotFound;
        case EMFILE:
        case ENFILE:
            return kDosTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ESPIPE:
            return kDosAccessDenied;
        case ENOMEM:
            return kDosOutOfMemory;
        case EINVAL:
            return kDosInvalidAccess;
        case EBADF:
            return kDosInvalidHandle;
        case EROFS:
            return kDosWriteProtected;
        case ETXTBSY:
        case EBUSY:
        case EAGAIN:
            return kDosSharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDosDiskFull;
        // Unlisted values end here, so a nonzero errno never comes out as kDosOk. EIO does, and so
        // does the EFAULT that the file functions report for a null pointer: both give 0x1F.
        default:
            return kDosGeneralFailure;
    }
}

}  // namespace win
