// A form field to post, and what a finished web request brought back.
#pragma once

#include <string>

namespace engine {

struct FormField {
  std::string name;
  std::string value;
};

// An HTTP error status is still a completed transfer.
struct WebResponse {
  bool transportOk = false;  // the exchange with the server completed
  long status = 0;           // HTTP status, 0 when no reply arrived
  std::string body;          // empty unless transportOk
  std::string error;         // curl's error text (or ours) when !transportOk
};

}  // namespace engine
