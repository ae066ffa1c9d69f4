#pragma once

#include <stdexcept>
#include <string>

// Inside the form reload: it met a value that its control cannot show, and the controls after
// it keep their previous contents. reloadData gives it back as its failure text.
class FormReloadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
