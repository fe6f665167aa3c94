#pragma once
// The document's private parts, shared by the files that implement CRivo5Doc.
#include <memory>
#include <vector>

#include "comments/CCmt.h"
#include "model/CRivo5Doc.h"
#include "model/CellList.h"
#include "model/EditHistory.h"
#include "model/LineCommentList.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"

namespace tavo {

struct CRivo5Doc::Impl {
  CellList cells;
  LineCommentList lineComments;
  EditHistory history{Sheet{cells, lineComments}};
  // Held by pointer: the tables are large and replaced whole when a project is opened.
  std::unique_ptr<CRegisterTable> registers = std::make_unique<CRegisterTable>();
  std::unique_ptr<CInstructionTable> instructions = std::make_unique<CInstructionTable>();
  std::unique_ptr<CCmt> comments = std::make_unique<CCmt>();
  std::vector<IDocumentObserver*> observers;
};

}  // namespace tavo
