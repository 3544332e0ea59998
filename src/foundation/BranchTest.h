#pragma once
// Kept from development; it does nothing.
class BranchTest {};
