#pragma once

#include "store/Database.h"

namespace store {

// Makes a group of writes atomic: commit() keeps them, leaving the scope without commit() rolls
// them back. Transactions nest (savepoints), so a routine that needs one can always open one.
//
// The outermost transaction takes the file's write lock at once (waiting, like every statement,
// for another program's lock): what it reads stays true until it commits, and a write after a
// read never fails because another program saved in between.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& db_;
    QByteArray name_;  // the savepoint's name; empty for the outermost transaction
    bool done_ = false;
};

}  // namespace store
