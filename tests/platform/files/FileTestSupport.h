// SPDX-License-Identifier: MIT
// Support for the file layer's tests: a temporary directory tree that is
// removed afterwards (and the current directory given back), and running a
// piece of a test as an unprivileged user.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace filetest {

class TempTree {
public:
    TempTree();   // a fresh directory under /tmp; the current directory is remembered
    ~TempTree();  // gives the current directory back, then removes the tree
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    const std::string &root() const { return root_; }
    std::string path(const std::string &relative) const { return root_ + "/" + relative; }
    void write(const std::string &relative, const std::string &content, mode_t mode = 0644) const;
    void makeDirectory(const std::string &relative, mode_t mode = 0755) const;
    // Entry names of a directory of the tree, sorted, "." and ".." left out.
    std::vector<std::string> names(const std::string &relative = "") const;

private:
    std::string root_;
    std::string savedDirectory_;
};

std::string ReadWhole(const std::string &path);  // "<missing>" when it cannot be read
struct stat StatOf(const std::string &path);     // st_ino 0 when missing (lstat)

// The user the unprivileged parts run as: nobody when the tests run as
// root; the tests' own user otherwise.
uid_t TestUser();
gid_t TestGroup();
// Hands a path to the test user (a no-op when the tests are not root).
void GiveToTestUser(const std::string &path);

// Runs body in a child process as the test user with no supplementary
// groups and returns its result (keep it below 200). kCannotDrop when the
// child could not take that identity; the caller then skips.
constexpr int kCannotDrop = 255;
int RunAsTestUser(const std::function<int()> &body);

}  // namespace filetest
