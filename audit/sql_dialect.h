#pragma once

#include "audit/store_location.h"

#include <QString>

// What differs between the SQL of the two stores. Everything else is the same statements.
struct SqlDialect {
    QString name;       // for messages
    QString driver;     // the Qt SQL driver
    QString beginWrite; // starts a transaction that holds the write lock from its start
    QString lockedRow;  // ends a SELECT of the row to change, locking it till the commit
    QString schemaLock; // run first in the transaction that upgrades the schema, or empty
    QString serialKey;  // an integer primary key that the store numbers
    QString bytes;      // the column type of raw bytes
    // Follows the table's name in a query of the records' places that filters on their listed
    // columns, or empty: SQLite then reads the index of devices and times, which holds those
    // columns and the places, instead of every row with its signed bytes.
    QString listedColumnsIndex;
    // A condition on a record's begun bytes: the setting whose key is bound
    // `sentChangedKeys` times was sent with another JSON value than the one read before.
    QString sentChanged;
    int sentChangedKeys = 0;
};

const SqlDialect& dialectOf(StoreLocation::Kind kind);
