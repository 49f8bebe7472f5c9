/*
 * Compares the kind word with each class's kKind in turn and gives the caller sole ownership of a
 * new object of the matching class; the result can be null, so test it before use.
 */
#include "sim/FloorItemFactory.h"

#include "sim/InteriorItem.h"
#include "sim/KitchenItem.h"
#include "sim/RegisterItem.h"
#include "sim/TableItem.h"
#include "sim/ToiletItem.h"

std::unique_ptr<CFloorItem> MakeFloorItem(const CString& kind) {
    if (kind == CTableItem::kKind)
        return std::make_unique<CTableItem>();
    if (kind == CInteriorItem::kKind)
        return std::make_unique<CInteriorItem>();
    if (kind == CToiletItem::kKind)
        return std::make_unique<CToiletItem>();
    if (kind == CKitchenItem::kKind)
        return std::make_unique<CKitchenItem>();
    if (kind == CRegisterItem::kKind)
        return std::make_unique<CRegisterItem>();
    return nullptr;
}
