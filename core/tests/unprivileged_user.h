// ScopedUnprivileged: a test running as root meets the refusals of an unprivileged user.
#pragma once

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

// While it lives, a process running as root acts as the unprivileged user
// nobody (effective user and group 65534, no other groups), so the file
// system refuses it what it refuses any user: a file in a read-only folder,
// a write into a file without write permission. Only the effective ids
// change, so root's come back when it goes, and no fork is needed (a GUI
// process keeps its display). For any other user it changes nothing: the
// refusals are there already. The folders it must reach need search
// permission for others (made 0755 by the usual umask).
class ScopedUnprivileged {
 public:
  static constexpr uid_t kNobody = 65534;

  ScopedUnprivileged() {
    if (geteuid() != 0) return;
    m_groups.resize(std::size_t(getgroups(0, nullptr)));
    if (!m_groups.empty() && getgroups(int(m_groups.size()), m_groups.data()) < 0) m_groups.clear();
    m_gid = getegid();
    const gid_t nobody = kNobody;
    m_dropped = setgroups(1, &nobody) == 0 && setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    EXPECT_TRUE(m_dropped) << "cannot act as user " << kNobody << ": " << std::strerror(errno);
    if (!m_dropped) Restore();
  }
  ~ScopedUnprivileged() {
    if (m_dropped) Restore();
  }
  ScopedUnprivileged(const ScopedUnprivileged&) = delete;
  ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

 private:
  void Restore() {
    const bool restored =
        seteuid(0) == 0 && setegid(m_gid) == 0 && setgroups(m_groups.size(), m_groups.data()) == 0;
    EXPECT_TRUE(restored) << "cannot act as root again: " << std::strerror(errno);
  }

  bool m_dropped = false;
  gid_t m_gid = 0;
  std::vector<gid_t> m_groups;
};
