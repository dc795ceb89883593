// ESC polling with standard input on a pseudo-terminal, and the terminal
// restored afterwards.
#include "app/tastiera.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zor {
namespace {

// Standard input replaced by \a fd for the lifetime of the object.
class StdinDa {
 public:
  explicit StdinDa(int fd) : vecchio_(dup(STDIN_FILENO)) {
    dup2(fd, STDIN_FILENO);
  }
  ~StdinDa() {
    dup2(vecchio_, STDIN_FILENO);
    close(vecchio_);
  }

 private:
  int vecchio_;
};

// Types \a tasti and waits until the terminal has some of them.
void batti(int master, int slave, std::string_view tasti) {
  ASSERT_EQ(write(master, tasti.data(), tasti.size()),
            static_cast<ssize_t>(tasti.size()));
  pollfd pf{slave, POLLIN, 0};
  poll(&pf, 1, 5000);
}

// Polls until ESC is seen; the keys may reach the terminal in pieces.
bool esc_entro(Tastiera& t, int slave) {
  for (int i = 0; i < 50; ++i) {
    if (t.esc())
      return true;
    pollfd pf{slave, POLLIN, 0};
    poll(&pf, 1, 100);
  }
  return false;
}

TEST(Tastiera, EscSuUnTerminale) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios prima{};
  tcgetattr(slave, &prima);
  {
    StdinDa stdin_pty(slave);
    Tastiera t;
    ASSERT_TRUE(t.attiva());
    termios dentro{};
    tcgetattr(slave, &dentro);
    EXPECT_EQ(dentro.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(dentro.c_lflag & ISIG, 0u);  // Ctrl+C still interrupts

    EXPECT_FALSE(t.esc());
    batti(master, slave, "ab");
    EXPECT_FALSE(t.esc());  // other keys are read and dropped
    // An arrow key sends ESC [ A: it counts as ESC, the rest is dropped
    // at the next poll.
    batti(master, slave, "x\x1b[A");
    EXPECT_TRUE(esc_entro(t, slave));
  }
  termios dopo{};
  tcgetattr(slave, &dopo);
  EXPECT_EQ(dopo.c_lflag, prima.c_lflag);
  EXPECT_EQ(dopo.c_cc[VMIN], prima.c_cc[VMIN]);
  close(master);
  close(slave);
}

TEST(Tastiera, RipristinoAncheConUnaEccezione) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios prima{};
  tcgetattr(slave, &prima);
  {
    StdinDa stdin_pty(slave);
    try {
      Tastiera t;
      throw 1;
    } catch (int) {
    }
  }
  termios dopo{};
  tcgetattr(slave, &dopo);
  EXPECT_EQ(dopo.c_lflag, prima.c_lflag);
  close(master);
  close(slave);
}

TEST(Tastiera, SenzaTerminaleNienteCambia) {
  const int nulla = open("/dev/null", O_RDONLY);
  ASSERT_GE(nulla, 0);
  {
    StdinDa stdin_nulla(nulla);
    Tastiera t;
    EXPECT_FALSE(t.attiva());
    EXPECT_FALSE(t.esc());
  }
  close(nulla);
}

}  // namespace
}  // namespace zor
