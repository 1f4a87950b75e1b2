#pragma once

#include "store/Database.h"

namespace store {

// Makes a group of writes atomic: commit() keeps them, leaving the scope without commit() rolls
// them back. Transactions nest (savepoints), so a routine that needs one can always open one.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    QByteArray name_;
    bool done_ = false;
};

}  // namespace store
