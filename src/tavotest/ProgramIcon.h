#pragma once
// tavotest's icon, drawn rather than shipped: a row of register cells, some on.
#include <QIcon>

namespace tavotest {

QIcon ProgramIcon();

}  // namespace tavotest
