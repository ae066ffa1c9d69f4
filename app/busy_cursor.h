#pragma once

class QWidget;

// The window's busy pointer. While a command runs the window shows the wait cursor; while a
// box or file dialog of that command is open the pointer is the normal one again, so that the
// user sees the tool is waiting for them, not working. Both states are scopes: the cursor is
// put back on every way out of a command, exceptions included.
class BusyCursor {
  public:
    explicit BusyCursor(QWidget& window) : window_(window) {}
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Busy from construction to destruction; scopes may nest.
    class Scope {
      public:
        explicit Scope(BusyCursor& cursor);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        BusyCursor& cursor_;
    };

    // The normal pointer from construction to destruction, inside or outside a busy scope.
    class Pause {
      public:
        explicit Pause(BusyCursor& cursor);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

      private:
        BusyCursor& cursor_;
    };

    bool busy() const { return busyScopes_ > 0 && pauses_ == 0; }

  private:
    void show();

    QWidget& window_;
    int busyScopes_ = 0;
    int pauses_ = 0;
};
