#pragma once

#include "certificates/shared/DataForm.h"

#include <optional>

class AddressBlock;
class HolderBlock;
class OptionGroup;
class QCheckBox;
class QGridLayout;
class QVBoxLayout;

// What the two periodic review forms share: the date and number, the holder,
// the site ("Emplaçament"), the gas type, the UNE standards, their checks and
// their display. Each variant adds its own block and decides the stored
// variant (Revision.Tipo) it saves.
class RevisionForm : public DataForm {
    Q_OBJECT
public:
    static const QString kCaption;

protected:
    explicit RevisionForm(const QString& objectName);

    void fillLists() override;
    void resetRecord() override;
    void openStored(std::int32_t numProyecto) override;
    bool saveRecord(std::int32_t& numProyecto) override;

    // The variant the form saves under: Tipo of the row.
    virtual int savedVariant() const = 0;

    void buildHeader(QVBoxLayout* page);
    void buildHolderAndSite(QVBoxLayout* page, const QString& nifCaption);
    void buildGas(QVBoxLayout* page, QGridLayout* characteristics);
    // The two standards; with the statement that leads to them, or under the
    // caption "Norma UNE:".
    void buildStandards(QVBoxLayout* page, bool withStatement);
    void buildButtons(QVBoxLayout* page);
    // The date, holder and site bound to the record, in tab order, which both
    // forms start with.
    QList<ControlBinding> headBindings();
    // The checks of "Acceptar" the forms share, in order: the holder and the
    // gas; then, after the form's own, the standards.
    void requireHolderAndGas();
    void requireStandards();
    // The street-type and town codes of the copied site.
    void afterCopy() override;

    HolderBlock* m_holder;
    AddressBlock* m_address;
    OptionGroup* m_gas;
    QCheckBox* m_chkUne60620;
    QCheckBox* m_chkUne60670;
    // Tipo as loaded in modify mode; none for a new review.
    std::optional<int> m_storedVariant;
};
