#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The in-memory record of the installation certificate in hand, shared by
// every installation certificate type: one member per column, named after it.
// The holder's customer id lives beside it as the global gIdCliente.
//
// Flags are 16-bit: an option gives -1 when chosen and 0 otherwise, a check
// box 1 when ticked and 0 otherwise; they are read back as "non-zero is yes".
struct ProjectRecord {
    static constexpr int kAppliances = 9;
    template <typename T> using Rows = std::array<T, kAppliances>;

    QString Observs;
    QString Fecha;
    std::int16_t Realizado = 0;
    std::int16_t Modificado = 0;
    std::int16_t Ampliado = 0;
    std::int16_t Revisado = 0;
    std::int16_t Comprobado = 0;
    QString Cliente;
    QString NifTitular;
    QString Via;
    QString IdVia;
    QString Direccion;
    QString Num;
    QString Esc;
    QString Piso;
    QString Puerta;
    QString CodigoPostal;
    QString Poblacion;
    QString IdPob;
    QString Telefono;
    std::int16_t GN = 0;
    std::int16_t GLP = 0;
    std::int16_t BioGas = 0;
    std::int16_t GNL = 0;
    std::int16_t GNC = 0;
    QString Campo3Individual;
    QString Campo2Individual;
    std::int16_t Domestico = 0;
    std::int16_t Colectivo = 0;
    std::int16_t Comercial = 0;
    std::int16_t Industrial = 0;
    std::int16_t Envasat = 0;
    std::int16_t Granel = 0;
    std::int16_t Canalitzat = 0;
    double PotenciaNominal = 0;
    QString Campo8;
    QString Campo9;
    double CabalMaxim = 0;
    Rows<std::int16_t> Cantidad{};
    Rows<QString> Tipo;
    Rows<QString> InstaladoPrevisto;
    Rows<double> PotenciaKcal{};
    Rows<double> Potencia{};
    Rows<QString> Contraseña;
    std::int16_t Une60620 = 0;
    std::int16_t Une60670 = 0;
    QString ResistenciaMecanica;
    QString Duracion1;
    QString Duracion2;
    double PresionEntrada = 0;
    double PresionSalida = 0;
    std::int16_t Croquis = 0;
    std::int16_t Certificado = 0;
    std::int16_t Otros = 0;
    QString Texto1;
    QString NombreRepre;
    QString DniRepre;
    QString Reglamentario;
    QString Digitos;
    QString NumContador;
    QString LetraControl;
    QString Poligono;
    QString Nave;
    QString Bloque;
    QString Comarca;
    QString Municipio;
    QString Pais;
    QString DescVia;
    QString Provincia;

    bool operator==(const ProjectRecord&) const = default;
};

inline ProjectRecord RegProyecto;
