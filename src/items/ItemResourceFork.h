#pragma once

#include "formats/ResourceForkCodec.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A file's resource fork opened for reading and changing, as the program's resource-fork
// calls expect it. Changes are kept in memory and written to the item's sidecar at Close()
// (or when the fork is dropped); while it is open, isOpen() answers true for that item.
class ItemResourceFork {
public:
    // nullptr and a result code when the item has no fork or it is damaged.
    static std::unique_ptr<ItemResourceFork> open(const QByteArray& itemPath, int* error = nullptr);
    // The fork to read only, as a worker reads it while the window's jobs may write: the item
    // does not count as having its fork open, and every change is refused.
    static std::unique_ptr<ItemResourceFork> read(const QByteArray& itemPath, int* error = nullptr);
    // A new, empty fork that replaces any old one at Close().
    static std::unique_ptr<ItemResourceFork> create(const QByteArray& itemPath, int* error = nullptr);
    static bool isOpen(const QByteArray& itemPath);

    ~ItemResourceFork();
    ItemResourceFork(const ItemResourceFork&) = delete;
    ItemResourceFork& operator=(const ItemResourceFork&) = delete;

    int TypeCount() const;
    QString ResourceType(int index) const;                     // from 0; "" outside
    int ResourceCount(const QString& type) const;
    QString ResourceName(const QString& type, int index) const;
    int ResourceID(const QString& type, int index) const;
    QByteArray GetResource(const QString& type, int id) const; // empty when there is none
    QByteArray GetNamedResource(const QString& type, const QString& name) const;
    bool hasResource(const QString& type, int id) const;

    // Result codes; the ID must fit 16 bits.
    int AddResource(const QByteArray& data, const QString& type, int id, const QString& name);
    int ReplaceResource(const QByteArray& data, const QString& type, int id, const QString& name);
    int RemoveResource(const QString& type, int id);
    int Close();
    // Closes without writing: the item's whole sidecar as Close() would write it, for a caller
    // that puts it in place together with the item's new data.
    int CloseInto(QByteArray& sidecarBytes);

    const ResourceForkCodec& contents() const { return m_codec; }

private:
    ItemResourceFork(const QByteArray& itemPath, bool readOnly);
    static std::unique_ptr<ItemResourceFork> decoded(const QByteArray& itemPath, bool readOnly, int* error);

    QByteArray m_itemPath;
    ResourceForkCodec m_codec;
    bool m_changed = false;
    bool m_closed = false;
};
