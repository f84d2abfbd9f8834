// SPDX-License-Identifier: MIT
// Test hooks of the file layer: injected disk failures and a leak check.
// Not for the editor; tests call them to reach failures a real disk gives
// only rarely.
#pragma once

// After this many more bytes, every write of the file layer fails as on a
// full disk (ENOSPC). A negative count turns the fault off.
void FilesTestFailWritesAfter(long long bytes);
// Renames of a finished file over the old one fail (EIO) while set.
void FilesTestFailRename(bool fail);
// Renames of a finished file over the old one fail with this errno while
// it is not 0 (EBUSY: a mount point or a busy target).
void FilesTestFailRenameWith(int error);
// Closes of the file's own descriptor fail with this errno, after it is
// closed, while it is not 0.
void FilesTestFailCloseWith(int error);
// Syncs of a finished file or its directory fail (EIO) while set.
void FilesTestFailSync(bool fail);
// Only the syncs of directories fail (EIO) while set: after a rename the
// new content is in place, its name perhaps not yet durable.
void FilesTestFailDirectorySync(bool fail);
// Turns every injected fault off.
void FilesTestReset();
// The number of file handles currently open.
int FilesTestOpenHandles();
