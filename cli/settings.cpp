#include "settings.h"

namespace vantrel::cli {

const char* StartCaption(Start start) {
  switch (start) {
    case Start::Zero:
      return "0000h";
    case Start::Ones:
      return "FFFFh";
    case Start::Preset3791:
      return "3791h";
  }
  return "0000h";
}

}  // namespace vantrel::cli
