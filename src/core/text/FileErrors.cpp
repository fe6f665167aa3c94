#include "text/FileErrors.h"

#include <cerrno>

namespace tavo {

int FileErrorMessageId(std::error_code error) {
  switch (error.value()) {
    case ENOENT:
      return 61858;  // not found
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case EISDIR:
      return 61859;  // bad path
    case EMFILE:
    case ENFILE:
      return 61860;  // too many open files
    case EACCES:
    case EPERM:
    case EROFS:
      return 61861;  // access denied
    case EBADF:
      return 61862;  // invalid handle
    case EMLINK:
      return 61864;  // directory full
    case ESPIPE:
      return 61865;  // seek failed
    case EIO:
      return 61866;  // hardware I/O error
    case ETXTBSY:
    case EBUSY:
      return 61867;  // sharing violation
    case EDEADLK:
    case ENOLCK:
      return 61868;  // lock violation
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 61869;  // disk full
    default:
      return 61857;  // other
  }
}

}  // namespace tavo
