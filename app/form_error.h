#pragma once

#include <stdexcept>
#include <string>

// The form reload met a value that its control cannot show; the controls after it keep
// their previous contents.
class FormReloadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
